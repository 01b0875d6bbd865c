#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildOperation.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshRebuild.h"
#include "engine/nav/NavMeshSurface.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// A corridor (y 0.4 to 5) under a room (y 5.4 to 9.6), split by a wall with a door gap at
// x 9 to 10.4; the door's obstacle fills the gap when enabled.
class NavHouse : public ::testing::Test {
protected:
    NavHouse() {
        auto* house = GameObject::Create("House");
        surface = &house->AddComponent<NavMeshSurface>();
        surface->AddFloor({0, 0, 20, 10});
        const float t = 0.4f;
        surface->SetWalls({{0, 0, 20, t},
                           {0, 10 - t, 20, t},
                           {0, 0, t, 10},
                           {20 - t, 0, t, 10},
                           {0, 5, 9, t},
                           {10.4f, 5, 9.6f, t}});
        auto& door = house->AddChild("Door");
        door.transform().SetPosition(Vector2{9.7f, 5.2f});
        obstacle = &NavMeshObstacle::AddBox(door, {1.6f, 0.6f});
        obstacle->SetDoor(true);
        obstacle->SetEnabled(false);
        EXPECT_TRUE(surface->BuildNavMesh());
    }

    NavMeshAgent& MakeAgent(Vector2 at, float speed = 3) {
        auto* go = GameObject::Create("Agent");
        go->transform().SetPosition(Vector3{at, -1});
        auto& agent = go->AddComponent<NavMeshAgent>();
        agent.SetSpeed(speed);
        return agent;
    }

    // Frames until the agent arrives (or the limit); returns the seconds taken.
    double WalkUntilArrived(NavMeshAgent& agent, double limit = 30) {
        double t = 0;
        while (!agent.HasArrived() && t < limit) {
            game.Frames(1);
            t += 0.02;
        }
        return t;
    }

    static Vector2 At(const NavMeshAgent& agent) { return agent.transform().Position().XY(); }

    GameHarness game;
    NavMeshSurface* surface = nullptr;
    NavMeshObstacle* obstacle = nullptr;
};

TEST_F(NavHouse, AnAgentRoundingAWallArrivesInPathLengthOverSpeed) {
    auto& agent = MakeAgent({2, 2});
    ASSERT_TRUE(agent.SetDestination(Vector2{2, 8}));
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    float length = agent.RemainingDistance();
    // Through the door at x 9.3 .. 10.1 (the gap less the agent's radius on each side).
    EXPECT_GT(length, 2 * std::hypot(7.3f, 2.7f));
    EXPECT_LT(length, 2 * std::hypot(7.3f, 3.3f) + 0.5f);
    double seconds = WalkUntilArrived(agent);
    EXPECT_NEAR(seconds, length / 3, 0.05);
    EXPECT_NEAR(At(agent).x, 2, 0.01);
    EXPECT_NEAR(At(agent).y, 8, 0.01);
    EXPECT_FLOAT_EQ(agent.transform().Position().z, -1);  // z is left alone
    game.Frames(1);
    EXPECT_FLOAT_EQ(agent.Velocity().SqrLength(), 0);
}

TEST_F(NavHouse, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    auto& agent = MakeAgent({2, 2});
    agent.SetStoppingDistance(1);
    agent.SetDestination(Vector2{8, 2});
    WalkUntilArrived(agent);
    EXPECT_NEAR(At(agent).x, 7, 0.07);
    EXPECT_NEAR(agent.RemainingDistance(), 1, 0.07);
}

TEST_F(NavHouse, AClosedDoorSendsTheAgentToTheNearestPointOutsideUntilItOpens) {
    obstacle->SetEnabled(true);
    auto op = surface->UpdateNavMesh();
    int version = surface->Version();
    EXPECT_FALSE(op->IsDone());
    game.Frames(1);  // the rebuild completes at the end of the frame
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Succeeded());
    EXPECT_EQ(surface->Version(), version + 1);
    EXPECT_EQ(surface->CalculatePath({2, 2}, {9.7f, 8}).status, NavMeshPathStatus::Partial);

    auto& agent = MakeAgent({2, 2});
    agent.SetDestination(Vector2{9.7f, 8});
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
    WalkUntilArrived(agent);
    EXPECT_TRUE(agent.HasArrived());
    // Waits in the corridor in front of the door (the obstacle's edge at y 4.9, less the radius).
    EXPECT_NEAR(At(agent).x, 9.7f, 0.15);
    EXPECT_NEAR(At(agent).y, 4.6f, 0.15);
    game.Frames(50);
    EXPECT_NEAR(At(agent).y, 4.6f, 0.15);

    // Open again; the notification comes 0.3 s after the rebuild, and the agent walks in.
    obstacle->SetEnabled(false);
    std::vector<int> notified;
    auto sub = NavMeshRebuild::UpdatedMesh.Subscribe([&] {
        notified.push_back(Time::FrameCount());
        agent.SetDestination(Vector2{9.7f, 8});
    });
    int asked = Time::FrameCount() + 1;
    NavMeshRebuild::NavMeshUpdate();
    game.Frames(1);
    EXPECT_EQ(surface->Version(), version + 2);
    EXPECT_TRUE(notified.empty());
    game.Frames(16);
    ASSERT_EQ(notified.size(), 1u);
    EXPECT_EQ(notified[0], asked + 15);  // 0.3 s = 15 frames after the frame of the rebuild
    WalkUntilArrived(agent);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    EXPECT_NEAR(At(agent).y, 8, 0.01);
}

TEST_F(NavHouse, ADestinationInsideAnObstacleLeadsToItsNearestReachablePoint) {
    obstacle->SetEnabled(true);
    ASSERT_TRUE(surface->BuildNavMesh());
    auto& agent = MakeAgent({15, 2});
    agent.SetDestination(Vector2{9.7f, 5.2f});
    WalkUntilArrived(agent);
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_LT(Vector2::Distance(At(agent), {9.7f, 4.6f}), 0.3f);
}

TEST_F(NavHouse, JoystickVelocitySlidesAlongAWallAndIsCappedBySpeed) {
    auto& agent = MakeAgent({4, 4});
    // Up and to the right into the wall at y 5: for one second.
    for (int i = 0; i < 50; ++i) {
        agent.SetVelocity(Vector2{2, 2});
        game.Frames(1);
    }
    EXPECT_NEAR(At(agent).y, 4.7f, 0.05);  // held off the wall by the radius
    EXPECT_NEAR(At(agent).x, 4 + 2, 0.1);  // the along-wall part is kept
    // Far too fast: capped at the speed.
    Vector2 before = At(agent);
    for (int i = 0; i < 25; ++i) {
        agent.SetVelocity(Vector2{0, -30});
        game.Frames(1);
    }
    EXPECT_NEAR(before.y - At(agent).y, 1.5f, 0.05);
    EXPECT_NEAR(agent.Velocity().y, -3, 0.01);
    // No velocity this frame: it stands.
    game.Frames(1);
    EXPECT_FLOAT_EQ(agent.Velocity().SqrLength(), 0);
}

TEST_F(NavHouse, TeleportDisableAndEnable) {
    auto& agent = MakeAgent({2, 2});
    agent.SetDestination(Vector2{18, 2});
    game.Frames(10);
    // Warp keeps the destination and plans from the new place.
    ASSERT_TRUE(agent.Warp({15, 3}));
    EXPECT_EQ(At(agent).x, 15);
    WalkUntilArrived(agent);
    EXPECT_NEAR(At(agent).x, 18, 0.01);
    // Disabled: no path, no move; enabled where its transform stands.
    agent.SetDestination(Vector2{2, 2});
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.HasDestination());
    agent.transform().SetPosition(Vector2{10, 3});
    game.Frames(10);
    EXPECT_EQ(At(agent).x, 10);
    agent.SetEnabled(true);
    game.Frames(10);
    EXPECT_EQ(At(agent).x, 10);
    EXPECT_TRUE(agent.SetDestination(Vector2{10, 8}));
    WalkUntilArrived(agent);
    EXPECT_NEAR(At(agent).y, 8, 0.01);
    // Moving the transform by hand counts as a teleport.
    agent.SetDestination(Vector2{2, 8});
    agent.transform().SetPosition(Vector2{18, 8});
    WalkUntilArrived(agent);
    EXPECT_NEAR(At(agent).x, 2, 0.01);
}

TEST_F(NavHouse, AnAgentPutOffTheMeshStandsOnItsNearestPoint) {
    auto& agent = MakeAgent({0.1f, 2});  // inside the outer wall
    game.Frames(1);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(At(agent).x, 0.7f, 0.1);
}

// Three agents walking and one steered by a scripted joystick; every position every frame.
std::vector<Vector2> RecordRun() {
    GameHarness game;
    auto* house = GameObject::Create("House");
    auto& surface = house->AddComponent<NavMeshSurface>();
    surface.AddFloor({0, 0, 20, 10});
    surface.SetWalls({{0, 5, 9, 0.4f}, {10.4f, 5, 9.6f, 0.4f}});
    surface.BuildNavMesh();
    std::vector<NavMeshAgent*> agents;
    const Vector2 starts[4] = {{1, 1}, {19, 1}, {5, 9}, {12, 3}};
    const Vector2 goals[3] = {{18, 9}, {1, 8}, {15, 1}};
    for (int i = 0; i < 4; ++i) {
        auto* go = GameObject::Create("Agent");
        go->transform().SetPosition(starts[i]);
        agents.push_back(&go->AddComponent<NavMeshAgent>());
        agents.back()->SetSpeed(2.5f + 0.25f * i);
    }
    for (int i = 0; i < 3; ++i) agents[i]->SetDestination(goals[i]);
    std::vector<Vector2> trace;
    for (int frame = 0; frame < 400; ++frame) {
        float a = frame * 0.05f;
        agents[3]->SetVelocity(Vector2{std::cos(a), std::sin(a)} * 3.0f);
        game.Frames(1);
        for (auto* agent : agents) trace.push_back(agent->transform().Position().XY());
    }
    return trace;
}

TEST(NavDeterminism, TwoRunsWithTheSameInputsGiveIdenticalTrajectories) {
    auto first = RecordRun();
    auto second = RecordRun();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].x, second[i].x) << "sample " << i;
        ASSERT_EQ(first[i].y, second[i].y) << "sample " << i;
    }
    // They did move.
    EXPECT_GT(Vector2::Distance(first[0], first[first.size() - 4]), 5);
}

}  // namespace
}  // namespace nk
