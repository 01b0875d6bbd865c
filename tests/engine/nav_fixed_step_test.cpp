#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshRebuild.h"
#include "engine/nav/NavMeshSurface.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// Runs its script at the start of each fixed step, with the step's number (from 1).
class StepScript : public Component {
public:
    std::function<void(int)> onStep;
    int steps = 0;
    void FixedUpdate() override {
        ++steps;
        if (onStep) onStep(steps);
    }
};

// Agents walking, one steered by a scripted joystick, a door that closes on one agent's way and
// opens again, a destination changed on the way: every agent's position after every fixed step,
// for the given pattern of frame lengths.
std::vector<Vector2> RecordSteps(const std::vector<int64_t>& frameMicros, int steps) {
    GameHarness game;
    auto* house = GameObject::Create("House");
    auto& surface = house->AddComponent<NavMeshSurface>();
    surface.AddFloor({0, 0, 20, 10});
    surface.SetWalls({{0, 5, 9, 0.4f}, {10.4f, 5, 9.6f, 0.4f}});
    auto& doorObject = house->AddChild("Door");
    doorObject.transform().SetPosition(Vector2{9.7f, 5.2f});
    auto& door = NavMeshObstacle::AddBox(doorObject, {1.6f, 0.6f});
    door.SetDoor(true);
    door.SetEnabled(false);
    EXPECT_TRUE(surface.BuildNavMesh());

    std::vector<NavMeshAgent*> agents;
    const Vector2 starts[4] = {{2, 2}, {19, 1}, {5, 9}, {12, 3}};
    const Vector2 goals[3] = {{9.7f, 8}, {1, 8}, {15, 1}};
    for (int i = 0; i < 4; ++i) {
        auto* go = GameObject::Create("Agent");
        go->transform().SetPosition(starts[i]);
        agents.push_back(&go->AddComponent<NavMeshAgent>());
        agents.back()->SetSpeed(2.5f + 0.25f * static_cast<float>(i));
    }
    for (int i = 0; i < 3; ++i) agents[i]->SetDestination(goals[i]);

    auto& script = GameObject::Create("Script")->AddComponent<StepScript>();
    script.onStep = [&](int step) {
        float a = static_cast<float>(step) * 0.05f;
        agents[3]->SetVelocity(Vector2{std::cos(a), std::sin(a)} * 3.0f);
        if (step == 60 || step == 200) {
            door.SetEnabled(step == 60);
            NavMeshRebuild::NavMeshUpdate();
        }
        if (step == 120) agents[1]->SetDestination(Vector2{18, 2});
    };
    std::vector<Vector2> trace;
    auto sub = game.GetEngine().EveryFixedUpdate.Subscribe([&](int64_t) {
        for (auto* agent : agents) trace.push_back(agent->transform().Position().XY());
    });
    for (size_t frame = 0; script.steps < steps; ++frame)
        game.GetEngine().Tick(frameMicros[frame % frameMicros.size()]);
    trace.resize(static_cast<size_t>(steps) * agents.size());
    return trace;
}

TEST(NavFixedStep, TheSameStepsGiveBitIdenticalPositionsAtAnyFrameRate) {
    constexpr int kSteps = 400;
    const auto reference = RecordSteps({20000}, kSteps);
    // They did move, and the door held the first agent back a while.
    EXPECT_GT(Vector2::Distance(reference[0], reference[reference.size() - 4]), 5);
    EXPECT_LT(reference[4 * 198].y, 4.7f);  // step 199: still shut
    EXPECT_GT(reference[4 * (kSteps - 1)].y, 7);

    const std::vector<std::vector<int64_t>> patterns = {
        {16000, 33000}, {5000}, {16667}, {7000, 41000, 12000}, {70000}};
    for (const auto& pattern : patterns) {
        SCOPED_TRACE(::testing::PrintToString(pattern));
        auto run = RecordSteps(pattern, kSteps);
        ASSERT_EQ(run.size(), reference.size());
        for (size_t i = 0; i < run.size(); ++i) {
            ASSERT_EQ(run[i].x, reference[i].x) << "step " << i / 4 + 1 << ", agent " << i % 4;
            ASSERT_EQ(run[i].y, reference[i].y) << "step " << i / 4 + 1 << ", agent " << i % 4;
        }
    }
}

// A velocity set in frame code holds for every fixed step of the next frame, however many;
// one set in FixedUpdate for that step alone.
TEST(NavFixedStep, AVelocityHoldsForTheStepsItWasSetFor) {
    struct Case {
        const char* name;
        bool inFixedUpdate;
        int64_t frameMicros;
        float moved;
    };
    const Case cases[] = {
        {"frame code, one step", false, 20000, 0.02f},
        {"frame code, three steps", false, 60000, 0.06f},
        {"first fixed update of three", true, 60000, 0.02f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        auto& surface = GameObject::Create("Floor")->AddComponent<NavMeshSurface>();
        surface.AddFloor({0, 0, 10, 10});
        ASSERT_TRUE(surface.BuildNavMesh());
        auto* go = GameObject::Create("Agent");
        go->transform().SetPosition(Vector2{2, 2});
        auto& agent = go->AddComponent<NavMeshAgent>();
        auto& script = go->AddComponent<StepScript>();
        game.Frames(1);
        bool set = false;
        script.onStep = [&](int) {
            if (c.inFixedUpdate && !set) agent.SetVelocity(Vector2{1, 0});
            set = true;
        };
        if (!c.inFixedUpdate) agent.SetVelocity(Vector2{1, 0});
        game.GetEngine().Tick(c.frameMicros);
        EXPECT_NEAR(agent.transform().Position().x, 2 + c.moved, 1e-5f);
        // Not set again: it stands.
        game.GetEngine().Tick(c.frameMicros);
        EXPECT_NEAR(agent.transform().Position().x, 2 + c.moved, 1e-5f);
        EXPECT_EQ(agent.Velocity().SqrLength(), 0);
    }
}

}  // namespace
}  // namespace nk
