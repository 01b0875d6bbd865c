#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildOperation.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "game/match/HouseBuilder.h"
#include "game/match/LevelLayout.h"

namespace nk {
namespace {

// The largest house, in its own engine, with every door closed but the first.
struct Mansion {
    Engine engine;
    LevelLayout layout = LevelLayout::Load("levels/mansion.json");
    HouseObjects house = HouseBuilder::Build(layout);

    Mansion() {
        for (size_t i = 1; i < house.rooms.size(); ++i) house.rooms[i].doorObstacle->SetEnabled(true);
        house.surface->BuildNavMesh();
    }

    // Closes or opens the first door and runs the update as the end of the frame would.
    void SwitchDoor(bool closed) {
        house.rooms.front().doorObstacle->SetEnabled(closed);
        auto op = house.surface->UpdateNavMesh();
        NavigationSystem::Current().CompleteBuilds();
        benchmark::DoNotOptimize(op->Succeeded());
    }

    std::string Label(int rebuildsBefore) const {
        return Str(layout.Name(), ", ", house.surface->Data()->PolygonCount(), " polygons, ",
                   house.rooms.size(), " doors, ", house.surface->Rebuilds() - rebuildsBefore, " rebuilds");
    }
};

// What every door change cost before: the whole mesh again.
void NavFullRebuild(benchmark::State& state) {
    Mansion m;
    int before = m.house.surface->Rebuilds();
    for (auto _ : state) benchmark::DoNotOptimize(m.house.surface->BuildNavMesh());
    state.SetLabel(m.Label(before));
}
BENCHMARK(NavFullRebuild)->Unit(benchmark::kMillisecond);

// A door closing or opening: its polygons switched by their flags.
void NavDoorChange(benchmark::State& state) {
    Mansion m;
    int before = m.house.surface->Rebuilds();
    bool closed = false;
    for (auto _ : state) m.SwitchDoor(closed = !closed);
    state.SetLabel(m.Label(before));
}
BENCHMARK(NavDoorChange)->Unit(benchmark::kMicrosecond);

// The same with twenty agents walking to the first room's bed and the others: those crossing
// the door plan again when it closes, and those held back when it opens.
void NavDoorChangeTwentyAgents(benchmark::State& state) {
    Mansion m;
    std::vector<Vector2> goals;
    for (const auto& room : m.layout.Rooms()) goals.push_back(room.bed.position);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        auto* go = GameObject::Create("Agent");
        go->transform().SetPosition(m.layout.RespawnSurvivalist() +
                                    Vector2{0.1f * static_cast<float>(i % 5), 0});
        auto& agent = go->AddComponent<NavMeshAgent>();
        agent.SetSpeed(3);
        agents.push_back(&agent);
    }
    m.engine.RunFrames(1);
    for (size_t i = 0; i < agents.size(); ++i)
        agents[i]->SetDestination(goals[i % 2 == 0 ? 0 : i % goals.size()]);
    m.engine.RunFrames(10);
    int before = m.house.surface->Rebuilds();
    bool closed = false;
    for (auto _ : state) m.SwitchDoor(closed = !closed);
    state.SetLabel(m.Label(before));
}
BENCHMARK(NavDoorChangeTwentyAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nk
