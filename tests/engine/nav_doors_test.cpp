#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildOperation.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshRebuild.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

constexpr float kWallY = 5, kWall = 0.4f;
const Vector2 kDoorAt{9.7f, 5.2f};
const Vector2 kDoorSize{1.6f, 0.6f};
// The door's obstacle reaches y 4.9 .. 5.5; an agent keeps 0.3 from it, to the mesh's cell.
constexpr float kFrontOfDoor = 4.6f, kBehindDoor = 5.8f, kCell = 0.1f;

// A corridor (y 0.4 to 5) under a room (y 5.4 to 9.6), split by a wall with a doorway at x 9 to
// 10.4 and a second at x 15 to 16.4; each doorway has a door obstacle, open at first.
class NavDoors : public ::testing::Test {
protected:
    NavDoors() {
        house = GameObject::Create("House");
        surface = &house->AddComponent<NavMeshSurface>();
        surface->AddFloor({0, 0, 20, 10});
        surface->SetWalls({{0, 0, 20, kWall},
                           {0, 10 - kWall, 20, kWall},
                           {0, 0, kWall, 10},
                           {20 - kWall, 0, kWall, 10},
                           {0, kWallY, 9, kWall},
                           {10.4f, kWallY, 4.6f, kWall},
                           {16.4f, kWallY, 3.6f, kWall}});
        door = &AddDoor("Door", kDoorAt);
        sideDoor = &AddDoor("SideDoor", {15.7f, 5.2f});
        EXPECT_TRUE(surface->BuildNavMesh());
    }

    NavMeshObstacle& AddDoor(const std::string& name, Vector2 at) {
        auto& go = house->AddChild(name);
        go.transform().SetPosition(at);
        auto& obstacle = NavMeshObstacle::AddBox(go, kDoorSize);
        obstacle.SetDoor(true);
        obstacle.SetEnabled(false);
        return obstacle;
    }

    NavMeshAgent& MakeAgent(Vector2 at, float speed = 3) {
        auto* go = GameObject::Create("Agent");
        go->transform().SetPosition(at);
        auto& agent = go->AddComponent<NavMeshAgent>();
        agent.SetSpeed(speed);
        return agent;
    }

    // Switches the door and lets the update run, through the callers' entry point.
    void SetClosed(NavMeshObstacle& obstacle, bool closed) {
        obstacle.SetEnabled(closed);
        NavMeshRebuild::NavMeshUpdate();
        game.Frames(1);
    }

    // Frames until arrived or the limit; calls each after every frame.
    void Walk(NavMeshAgent& agent, double limit, const std::function<void()>& each = {}) {
        for (double t = 0; t < limit && !agent.HasArrived(); t += 0.02) {
            game.Frames(1);
            if (each) each();
        }
    }

    static Vector2 At(const NavMeshAgent& agent) { return agent.transform().Position().XY(); }

    GameHarness game;
    GameObject* house = nullptr;
    NavMeshSurface* surface = nullptr;
    NavMeshObstacle* door = nullptr;
    NavMeshObstacle* sideDoor = nullptr;
};

TEST_F(NavDoors, ClosingAndOpeningADoorSwitchesItsPolygonsWithoutARebuild) {
    const NavMeshData* data = surface->Data();
    ASSERT_EQ(data->DoorCount(), 2u);
    EXPECT_FALSE(data->DoorPolygons(0).empty());
    EXPECT_FALSE(data->DoorPolygons(1).empty());
    int rebuilds = surface->Rebuilds(), version = surface->Version();
    const Vector2 from{9.7f, 2}, into{9.7f, 8};
    float open = surface->CalculatePath(from, into).Length();

    SetClosed(*door, true);
    EXPECT_EQ(surface->Data(), data) << "the same mesh";
    EXPECT_EQ(surface->Rebuilds(), rebuilds);
    EXPECT_EQ(surface->Version(), version + 1);
    EXPECT_TRUE(data->IsDoorClosed(0));
    EXPECT_FALSE(data->IsDoorClosed(1));
    for (uint64_t polygon : data->DoorPolygons(0)) EXPECT_FALSE(data->IsOpen(polygon));
    // Round by the other door now.
    NavMeshPath around = surface->CalculatePath(from, into);
    EXPECT_EQ(around.status, NavMeshPathStatus::Complete);
    EXPECT_GT(around.Length(), open + 5);

    SetClosed(*sideDoor, true);
    NavMeshPath shut = surface->CalculatePath(from, into);
    EXPECT_EQ(shut.status, NavMeshPathStatus::Partial);
    ASSERT_FALSE(shut.corners.empty());
    EXPECT_NEAR(shut.corners.back().y, kFrontOfDoor, kCell);
    EXPECT_NEAR(shut.corners.back().x, kDoorAt.x, kCell) << "straight in front of the door";
    EXPECT_FALSE(surface->SamplePosition(kDoorAt, 0.2f).has_value()) << "nothing in the doorway";

    SetClosed(*door, false);
    SetClosed(*sideDoor, false);
    EXPECT_EQ(surface->Rebuilds(), rebuilds);
    EXPECT_EQ(surface->Version(), version + 4);
    EXPECT_NEAR(surface->CalculatePath(from, into).Length(), open, 1e-4f);
    // An update with nothing changed leaves the mesh as it is.
    NavMeshRebuild::NavMeshUpdate();
    game.Frames(1);
    EXPECT_EQ(surface->Version(), version + 4);
}

// A closed door leaves out what carving it would: the same wait in front of it, from any side.
TEST_F(NavDoors, AClosedDoorBlocksLikeTheCarvedObstacle) {
    SetClosed(*door, true);
    SetClosed(*sideDoor, true);
    const std::vector<std::pair<Vector2, Vector2>> trips = {
        {{2, 2}, {9.7f, 8}}, {{18, 8}, {9.7f, 2}}, {{9.7f, 2}, kDoorAt}, {{12, 1}, {15.7f, 9}}};
    std::vector<NavMeshPath> switched;
    for (auto [from, to] : trips) switched.push_back(surface->CalculatePath(from, to));

    door->SetDoor(false);
    sideDoor->SetDoor(false);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_EQ(surface->Data()->DoorCount(), 0u);
    for (size_t i = 0; i < trips.size(); ++i) {
        SCOPED_TRACE(i);
        NavMeshPath carved = surface->CalculatePath(trips[i].first, trips[i].second);
        ASSERT_EQ(switched[i].status, carved.status);
        ASSERT_FALSE(carved.corners.empty());
        // Within a cell of the mesh (0.15).
        EXPECT_LT(Vector2::Distance(switched[i].corners.back(), carved.corners.back()), 0.2f);
        EXPECT_NEAR(switched[i].Length(), carved.Length(), 2 * kCell);
    }
}

// Everything but a door's open or closed state is the house changing: that rebuilds.
TEST_F(NavDoors, ChangesOtherThanOpeningOrClosingRebuild) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"door moved", [this] { door->transform().SetPosition(Vector2{9.8f, 5.2f}); }},
        {"door resized", [this] { door->SetSize({1.5f, 0.6f}); }},
        {"door destroyed", [this] { Destroy(&door->gameObject()); }},
        {"door added", [this] { AddDoor("Third", {4, 5.2f}); }},
        {"wall added", [this] { surface->AddWall({5, 2, 1, 1}); }},
        {"plain obstacle enabled",
         [this] { NavMeshObstacle::AddBox(house->AddChild("Crate"), {1, 1}, {5, 2}); }},
        {"radius changed", [this] { surface->SetAgentRadius(0.35f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int rebuilds = surface->Rebuilds();
        const NavMeshData* before = surface->Data();
        c.change();
        auto op = surface->UpdateNavMesh();
        game.Frames(1);
        EXPECT_TRUE(op->Succeeded());
        EXPECT_EQ(surface->Rebuilds(), rebuilds + 1);
        EXPECT_NE(surface->Data(), before);
    }
}

TEST_F(NavDoors, AnAgentWhosePathCrossesAClosingDoorWaitsInFrontAndWalksOnWhenItOpens) {
    SetClosed(*sideDoor, true);
    auto& agent = MakeAgent({2, 2});
    const Vector2 target{9.7f, 8};
    ASSERT_TRUE(agent.SetDestination(target));
    // On its way up to the door.
    for (int i = 0; i < 500 && At(agent).y < 3.5f; ++i) game.Frames(1);
    ASSERT_GE(At(agent).y, 3.5f);

    SetClosed(*door, true);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial) << "planned again at the switch";
    float furthest = 0;
    Walk(agent, 5, [&] { furthest = std::max(furthest, At(agent).y); });
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_LT(furthest, kFrontOfDoor + kCell);
    EXPECT_NEAR(At(agent).x, kDoorAt.x, kCell);
    game.Frames(50);
    EXPECT_LT(At(agent).y, kFrontOfDoor + kCell);

    // Opened: it plans again by itself and walks in.
    SetClosed(*door, false);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    Walk(agent, 5);
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_NEAR(Vector2::Distance(At(agent), target), 0, 0.01f);
}

TEST_F(NavDoors, AnAgentInTheDoorwayWhenItClosesIsPutOutOfItAndWalksOn) {
    struct Case {
        Vector2 standing;
        Vector2 target;
    };
    // Nearer the corridor, nearer the room; going either way.
    const Case cases[] = {{{9.7f, 4.8f}, {2, 2}}, {{9.7f, 5.6f}, {2, 8}}, {{9.7f, 5.0f}, {2, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standing.y);
        SetClosed(*door, false);
        auto& agent = MakeAgent(c.standing);
        game.Frames(1);
        ASSERT_TRUE(agent.IsOnNavMesh());
        agent.SetDestination(c.target);
        SetClosed(*door, true);
        float y = At(agent).y;
        EXPECT_TRUE(y <= kFrontOfDoor + kCell || y >= kBehindDoor - kCell) << y;
        EXPECT_TRUE(agent.IsOnNavMesh());
        Walk(agent, 20);
        EXPECT_TRUE(agent.HasArrived());
        if (agent.PathStatus() == NavMeshPathStatus::Complete) {
            EXPECT_LT(Vector2::Distance(At(agent), c.target), 0.01f);
        } else {
            // Put out on the far side: it waits at the other door, shut too, nearest its target.
            EXPECT_GE(y, kBehindDoor - kCell);
        }
        Destroy(&agent.gameObject());
        game.Frames(1);
    }
}

TEST_F(NavDoors, AJoystickCannotPushAnAgentThroughAClosedDoor) {
    SetClosed(*door, true);
    auto& agent = MakeAgent({9.7f, 3});
    for (int i = 0; i < 100; ++i) {
        agent.SetVelocity(Vector2{0, 3});
        game.Frames(1);
    }
    EXPECT_NEAR(At(agent).y, kFrontOfDoor, kCell);
    SetClosed(*door, false);
    for (int i = 0; i < 60; ++i) {
        agent.SetVelocity(Vector2{0, 3});
        game.Frames(1);
    }
    EXPECT_GT(At(agent).y, 8);
}

// The notification keeps its timing when the update is only a door switch: once per call.
TEST_F(NavDoors, EveryUpdateCallIsNotifiedOnce) {
    std::vector<int> notified;
    auto sub = NavMeshRebuild::UpdatedMesh.Subscribe([&] { notified.push_back(Time::FrameCount()); });
    door->SetEnabled(true);
    int asked = Time::FrameCount() + 1;
    NavMeshRebuild::NavMeshUpdate();
    NavMeshRebuild::NavMeshUpdate();
    game.Frames(20);
    EXPECT_EQ(notified, (std::vector<int>{asked + 15, asked + 15}));
    EXPECT_TRUE(surface->Data()->IsDoorClosed(0));
}

// Each engine has its own navigation: stepping one moves none of the other's agents, and the
// second going away leaves the first as it was.
TEST(NavEngines, EachEngineOwnsItsNavigation) {
    auto makeWorld = [] {
        auto* go = GameObject::Create("Floor");
        auto& surface = go->AddComponent<NavMeshSurface>();
        surface.AddFloor({0, 0, 10, 10});
        EXPECT_TRUE(surface.BuildNavMesh());
        auto* walker = GameObject::Create("Walker");
        walker->transform().SetPosition(Vector2{1, 1});
        auto& agent = walker->AddComponent<NavMeshAgent>();
        agent.SetSpeed(2);
        agent.SetDestination(Vector2{9, 1});
        return &agent;
    };
    GameHarness first;
    NavMeshAgent* a = makeWorld();
    auto* nav = first.GetEngine().FindLocal<NavigationSystem>();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(&NavigationSystem::Current(), nav);
    {
        GameHarness second;
        EXPECT_EQ(second.GetEngine().FindLocal<NavigationSystem>(), nullptr);
        NavMeshAgent* b = makeWorld();
        EXPECT_NE(&NavigationSystem::Current(), nav);
        second.Frames(50);
        EXPECT_NEAR(b->transform().Position().x, 3, 1e-3);
        EXPECT_EQ(a->transform().Position().x, 1);
        EXPECT_EQ(nav->Agents(), std::vector<NavMeshAgent*>{a});
    }
    first.Frames(50);
    EXPECT_NEAR(a->transform().Position().x, 3, 1e-3);
}

}  // namespace
}  // namespace nk
