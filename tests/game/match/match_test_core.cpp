/*
 * Answers a match's questions about beds, doors, spawners and survivalists by scanning lists that
 * are filled from outside. The queries read the lists afresh at each call and skip empty
 * references, while the two removal methods take entries out and note it in the call log. The
 * random picks share one helper, so they draw from the same random source.
 */
#include "game/match/match_test_core.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/frame/NavMeshExtensions.h"
#include "game/match/Bed.h"
#include "game/match/Door.h"
#include "game/match/Room.h"
#include "game/match/SpawnerBoss.h"
#include "game/match/Survivalist.h"

namespace nk {

namespace {
// An empty list returns null before anything is drawn, so it leaves the random sequence where it
// was. The upper bound has to be exclusive: for three items the call is Range(0, 3) and the index
// must stay within 0 to 2.
template <typename T>
T* DrawOne(const std::vector<T*>& items) {
    if (items.empty()) return nullptr;
    return items[static_cast<size_t>(Random::Range(0, static_cast<int>(items.size())))];
}
}  // namespace

void MatchTestCore::UpdateNavMesh() {
    ++NavMeshUpdates;
    NavMeshExtensions::NavMeshUpdate();
}

Survivalist* MatchTestCore::GetMineSurvivalist() {
    for (auto& s : Survivalists)
        if (s && s->IsMine()) return s.Get();
    return nullptr;
}

std::vector<Bed*> MatchTestCore::GetNotBusyBeds() {
    std::vector<Bed*> beds;
    for (auto& room : Rooms)
        if (room && room->Bed && !room->Bed->IsBusy) beds.push_back(room->Bed.Get());
    return beds;
}

Door* MatchTestCore::GetRandomClosedDoor() {
    std::vector<Door*> closed;
    for (auto& door : ClosedDoors)
        if (door && door->Closed) closed.push_back(door.Get());
    return DrawOne(closed);
}

SpawnerBoss* MatchTestCore::GetRandomSpawner() {
    std::vector<SpawnerBoss*> spawners;
    for (auto& spawner : Spawners)
        if (spawner) spawners.push_back(spawner.Get());
    return DrawOne(spawners);
}

// The first room with this number settles the answer, even when its bed reference is empty.
Bed* MatchTestCore::GetBedByNumber(int numberRoom) {
    for (auto& room : Rooms)
        if (room && room->NumberRoom == numberRoom) return room->Bed.Get();
    return nullptr;
}

void MatchTestCore::RemoveRoom(Room& room) {
    // Logged before the lists change and even for a room that is not listed, unlike a
    // survivalist's removal, which is logged only when an entry was really erased.
    Calls.push_back("RemoveRoom " + std::to_string(room.NumberRoom));
    // The room's door goes with it: the core draws doors from its rooms.
    if (Door* door = room.Door.Get()) std::erase_if(ClosedDoors, [door](const Ref<Door>& d) { return d.Get() == door; });
    std::erase_if(Rooms, [&room](const Ref<Room>& r) { return r.Get() == &room; });
}

void MatchTestCore::UnregisterSurvivalist(Survivalist& survivalist) {
    const auto removed =
        std::erase_if(Survivalists, [&survivalist](const Ref<Survivalist>& s) { return s.Get() == &survivalist; });
    if (removed > 0) Calls.push_back("UnregisterSurvivalist");
}

Survivalist* MatchTestCore::GetWanderingSurvivalist() {
    for (auto& s : Survivalists)
        if (s && !s->IsOnBed.Value()) return s.Get();
    return nullptr;
}

SpawnerBoss* MatchTestCore::GetClosestSpawner(Vector2 selfGlobalPos) {
    SpawnerBoss* best = nullptr;
    float bestDistance = 0.0f;
    for (auto& spawner : Spawners) {
        if (!spawner) continue;
        const float d = (spawner->transform().Position().XY() - selfGlobalPos).Length();
        // Strictly nearer: a tie keeps the spawner listed first.
        if (!best || d < bestDistance) {
            bestDistance = d;
            best = spawner.Get();
        }
    }
    return best;
}

}  // namespace nk
