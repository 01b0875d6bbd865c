#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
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
#include "game/match/buildings/BuildingTemplates.h"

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

// The mansion with forty buildings standing, five a room on every other floor tile: each a box
// obstacle the size of a building's body, placed as the game places a building (the tile's
// child, 2 nearer the camera).
struct BuiltMansion : Mansion {
    static constexpr int kBuildings = 40;

    BuiltMansion() {
        int placed = 0;
        for (auto& room : house.rooms)
            for (size_t k = 0; k < room.tiles.size() && placed < kBuildings; k += 2, ++placed)
                Place(*room.tiles[k]);
        house.surface->BuildNavMesh();
        engine.RunFrames(1);
    }

    GameObject& Place(GameObject& tile) {
        auto& building = tile.AddChild("Building");
        building.transform().SetLocalPosition(Vector3{0, 0, -2});
        NavMeshObstacle::AddBox(building, {BuildingTemplates::BodySize, BuildingTemplates::BodySize});
        return building;
    }

    // The navigation's share of a building placed or removed: the update the game asks for, run
    // as the end of the frame would; in seconds.
    double Update() {
        auto start = std::chrono::steady_clock::now();
        auto op = house.surface->UpdateNavMesh();
        NavigationSystem::Current().CompleteBuilds();
        benchmark::DoNotOptimize(op->Succeeded());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Places a building on the tile, or removes the one placed, and times the update; the
    // removal is let finish in a frame of its own, untimed.
    void PlaceOrRemove(benchmark::State& state, GameObject& tile, Ref<GameObject>& building) {
        if (!building) {
            building = &Place(tile);
            state.SetIterationTime(Update());
        } else {
            Destroy(building.Get());
            state.SetIterationTime(Update());
            engine.RunFrames(1);
        }
    }

    std::string BuildingLabel(int rebuildsBefore) const {
        return Str(Label(rebuildsBefore), ", ", kBuildings, " buildings");
    }
};

// The whole mesh built again with forty buildings standing: what a building placed or removed
// costs where no tile takes it.
void NavFullRebuildFortyBuildings(benchmark::State& state) {
    BuiltMansion m;
    int before = m.house.surface->Rebuilds();
    for (auto _ : state) benchmark::DoNotOptimize(m.house.surface->BuildNavMesh());
    state.SetLabel(m.BuildingLabel(before));
}
BENCHMARK(NavFullRebuildFortyBuildings)->Unit(benchmark::kMillisecond);

// One more building placed on a free tile of the first room, or removed again: the navigation
// update that follows, one change an iteration.
void NavBuildingPlacedOrRemoved(benchmark::State& state) {
    BuiltMansion m;
    GameObject& tile = *m.house.rooms.front().tiles[1];
    Ref<GameObject> building;
    int before = m.house.surface->Rebuilds();
    for (auto _ : state) m.PlaceOrRemove(state, tile, building);
    state.SetLabel(m.BuildingLabel(before));
}
BENCHMARK(NavBuildingPlacedOrRemoved)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same with twenty agents walking to the beds, the first room's among them: those whose path
// crosses the tile plan again.
void NavBuildingPlacedOrRemovedTwentyAgents(benchmark::State& state) {
    BuiltMansion m;
    std::vector<Vector2> goals;
    for (const auto& room : m.layout.Rooms()) goals.push_back(room.bed.position);
    for (int i = 0; i < 20; ++i) {
        auto* go = GameObject::Create("Agent");
        go->transform().SetPosition(m.layout.RespawnSurvivalist() +
                                    Vector2{0.1f * static_cast<float>(i % 5), 0});
        auto& agent = go->AddComponent<NavMeshAgent>();
        agent.SetSpeed(3);
        agent.SetDestination(goals[i % 2 == 0 ? 0 : static_cast<size_t>(i) % goals.size()]);
    }
    m.engine.RunFrames(10);
    GameObject& tile = *m.house.rooms.front().tiles[1];
    Ref<GameObject> building;
    int before = m.house.surface->Rebuilds();
    for (auto _ : state) m.PlaceOrRemove(state, tile, building);
    state.SetLabel(m.BuildingLabel(before));
}
BENCHMARK(NavBuildingPlacedOrRemovedTwentyAgents)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A building where no tile is (in the corridor, by the survivors' spawn): the mesh is rebuilt.
void NavBuildingOffTheTiles(benchmark::State& state) {
    BuiltMansion m;
    auto& spot = m.house.root->AddChild("Spot");
    spot.transform().SetPosition(m.layout.RespawnSurvivalist() + Vector2{2, 0});
    Ref<GameObject> building;
    int before = m.house.surface->Rebuilds();
    for (auto _ : state) m.PlaceOrRemove(state, spot, building);
    state.SetLabel(m.BuildingLabel(before));
}
BENCHMARK(NavBuildingOffTheTiles)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nk
