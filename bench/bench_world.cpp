/*
 * Times navigation and physics on a generated house: rebuilding the mesh, one path query, steering
 * twenty agents and one physics step. Each benchmark makes its own Mansion, whose engine becomes
 * the current one that GameObject::Create and the Current() lookups use. Setup stays outside the
 * timed loop, and the two benchmarks with moving objects pause the clock while they change
 * destinations or positions.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/match/HouseBuilder.h"
#include "game/match/LevelLayout.h"

namespace nk {
namespace {

// The largest house, built once per benchmark in its own engine.
struct Mansion {
    // Must stay the first member: the house is built inside this engine, and since members are
    // destroyed in reverse order the engine also outlives the other two.
    Engine engine;
    LevelLayout layout = LevelLayout::ForLevel(8);
    HouseObjects house = HouseBuilder::Build(layout);
};

// Every door closed: the most obstacles to cut out.
void NavRebuildLargestHouse(benchmark::State& state) {
    Mansion m;
    // Done once before the loop, so each rebuild cuts out the same set of obstacles.
    for (auto& room : m.house.rooms) room.doorObstacle->SetEnabled(true);
    for (auto _ : state) benchmark::DoNotOptimize(m.house.surface->BuildNavMesh());
    state.SetLabel(
        Str(m.layout.Name(), ", ", m.layout.Walls().size(), " walls, ", m.house.rooms.size(), " doors"));
}
BENCHMARK(NavRebuildLargestHouse)->Unit(benchmark::kMillisecond);

// From the survivors' spawn to the bed furthest along the corridor.
void NavPathQuery(benchmark::State& state) {
    Mansion m;
    Vector2 from = m.layout.RespawnSurvivalist();
    // Needs a layout with at least one room, as front() on an empty list is undefined.
    Vector2 to = m.layout.Rooms().front().bed.position;
    for (auto _ : state) benchmark::DoNotOptimize(m.house.surface->CalculatePath(from, to));
}
BENCHMARK(NavPathQuery)->Unit(benchmark::kMicrosecond);

// Twenty agents walking between beds and spawns, steered for one frame.
void SteerTwentyAgents(benchmark::State& state) {
    Mansion m;
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector2> goals;
    for (const auto& room : m.layout.Rooms()) goals.push_back(room.bed.position);
    goals.push_back(m.layout.RespawnBoss());
    goals.push_back(m.layout.RespawnSurvivalist());
    for (int i = 0; i < 20; ++i) {
        auto* go = GameObject::Create("Agent");
        // Offsets run from 0 to 0.4, so four agents share each of five spots; agent 7 stands at
        // +0.2.
        go->transform().SetPosition(m.layout.RespawnSurvivalist() +
                                    Vector2{0.1f * static_cast<float>(i % 5), 0});
        auto& agent = go->AddComponent<NavMeshAgent>();
        agent.SetSpeed(3);
        agents.push_back(&agent);
    }
    m.engine.RunFrames(1);
    size_t next = 0;
    // The counter carries on into the timed loop, so goals keep rotating. The two spawns added
    // above keep the list from being empty, which the modulo needs.
    for (auto* agent : agents) agent->SetDestination(goals[next++ % goals.size()]);
    auto& nav = NavigationSystem::Current();
    for (auto _ : state) {
        // Stepping the navigation system directly keeps the rest of an engine frame out of the
        // measurement.
        nav.StepAgents(0.02f);
        state.PauseTiming();
        for (auto* agent : agents)
            if (agent->HasArrived()) agent->SetDestination(goals[next++ % goals.size()]);
        state.ResumeTiming();
    }
    int moving = 0;
    // Counts agents faster than 1 unit per second, against a set speed of 3.
    for (auto* agent : agents) moving += agent->Velocity().SqrLength() > 1 ? 1 : 0;
    state.SetLabel(Str(moving, " of ", agents.size(), " walking at the end"));
}
BENCHMARK(SteerTwentyAgents)->Unit(benchmark::kMicrosecond);

// The house's colliders (rooms, beds, doors, tiles, spawners) and twenty walkers: one physics step.
void PhysicsStepHouse(benchmark::State& state) {
    Mansion m;
    std::vector<CircleCollider2D*> walkers;
    for (int i = 0; i < 20; ++i) {
        auto* go = GameObject::Create("Walker");
        walkers.push_back(&go->AddComponent<CircleCollider2D>(0.3f));
    }
    m.engine.RunFrames(1);
    auto& physics = Physics2D::Current();
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++frame;
        for (size_t i = 0; i < walkers.size(); ++i) {
            // Positions are a fixed function of frame and index, so runs are repeatable. In frame
            // 100, walker 2 gets x = 1 + (374 % 320) * 0.1 = 6.4 and y = 1 + (126 % 120) * 0.1 =
            // 1.6.
            float x = 1 + static_cast<float>((frame * 3 + static_cast<int>(i) * 37) % 320) * 0.1f;
            float y = 1 + static_cast<float>((frame + static_cast<int>(i) * 13) % 120) * 0.1f;
            walkers[i]->transform().SetPosition(Vector2{x, y});
        }
        state.ResumeTiming();
        physics.Step();
    }
    state.SetLabel(Str(physics.ColliderCount(), " colliders"));
}
BENCHMARK(PhysicsStepHouse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nk
