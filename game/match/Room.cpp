/*
 * Ties a room's bed, door, tiles and trigger collider together and tracks who is inside. Run
 * starts the parts and subscribes to their events; from then on the collider's enter and exit
 * events keep the lists of survivalists and bosses up to date, while the door's events drive
 * Attacked and Cursed. RegisterSurvivalist hands the room to a sleeper and moves the others out.
 * The remaining methods answer queries about tiles and buildings by reading the parts afresh on
 * each call. Bed, door, tiles and collider are held by reference and may be gone, so each use
 * checks for null.
 */
#include "game/match/Room.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider2D.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/IGameCoreService.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/Survivalist.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

void Room::InjectFrom(Container& container) {
    Construct(container.Resolve<IGameCoreService>(), container.Resolve<IUIFactoryService>(),
              container.Resolve<IGameFactoryService>());
}

void Room::Construct(std::shared_ptr<IGameCoreService> gameCoreService,
                     std::shared_ptr<IUIFactoryService> uiFactoryService,
                     std::shared_ptr<IGameFactoryService> gameFactoryService) {
    _gameCoreService = std::move(gameCoreService);
    _uiFactoryService = std::move(uiFactoryService);
    _gameFactoryService = std::move(gameFactoryService);
}

void Room::Run() {
    // A second call would start the parts again and add the PreKicked handler twice, so one kick
    // would raise Cursed twice.
    if (_hasRun) return;
    _hasRun = true;
    if (nk::Bed* bed = Bed.Get()) bed->Run(*this);
    if (nk::Door* door = Door.Get()) door->Run(*this);
    if (nk::Bed* bed = Bed.Get()) _subBedWrecked = bed->Wrecked.Subscribe([this] { OnWrecked(); });
    if (nk::Door* door = Door.Get()) {
        _subDoorAttacked = door->Attacked.Subscribe([this](const bool& attacked) { Attacked = attacked; });
        // Each kick of the door curses the room, before the kick's damage (the crucifixion's cue).
        door->PreKicked.Add(*this, [this](Boss& boss) { Cursed.Raise(boss); });
        // The door goes with its object: nothing attacks a door that is no more.
        _subDoorGone = door->gameObject().Destroyed.Subscribe([this](GameObject&) {
            // The subscription ends before the flag is cleared, so no late door event can set
            // Attacked back to true.
            _subDoorAttacked.Dispose();
            Attacked = false;
        });
    }
    for (auto& tile : TilesRoom)
        if (FloorTileRoom* t = tile.Get()) t->Run(*this);
    if (Collider2D* collider = RoomCollider.Get()) {
        _subTriggerEnter = collider->TriggerEnter.Subscribe([this](Collider2D& other) { OnEnter(other); });
        _subTriggerExit = collider->TriggerExit.Subscribe([this](Collider2D& other) { OnExit(other); });
    }
}

void Room::OnEnter(Collider2D& other) {
    if (auto* survivalist = other.gameObject().GetComponent<Survivalist>()) {
        // Each enter adds an entry without checking for duplicates, and each exit removes one, so
        // a survivalist who entered twice stays listed until the second exit.
        SurvivalistsInRoom.emplace_back(survivalist);
        return;
    }
    Boss* boss = other.gameObject().GetComponent<Boss>();
    // Bosses, unlike survivalists, are listed once, so a single exit or death is enough to remove
    // one.
    if (!boss || IsBossInRoom(*boss)) return;
    _bossesInRoom.emplace_back(boss);
    // A dead boss leaves the room with its death, whether or not an exit follows.
    Ref<Boss> ref(boss);
    // The handler keeps a Ref and not a raw pointer. If the boss's object is already gone,
    // RemoveBoss gets null and still clears the stale entries.
    _subBossDeaths.Add(boss->Death.Subscribe([this, ref] { RemoveBoss(ref.Get()); }));
    // Set only on a change: with two bosses inside, it turns true at the first enter and false
    // when the last one leaves.
    if (!BossInRoom.Value()) BossInRoom = true;
}

void Room::OnExit(Collider2D& other) {
    if (auto* survivalist = other.gameObject().GetComponent<Survivalist>()) {
        auto it = std::find_if(SurvivalistsInRoom.begin(), SurvivalistsInRoom.end(),
                               [survivalist](const Ref<Survivalist>& s) { return s.Get() == survivalist; });
        if (it != SurvivalistsInRoom.end()) SurvivalistsInRoom.erase(it);
        return;
    }
    if (Boss* boss = other.gameObject().GetComponent<Boss>()) RemoveBoss(boss);
}

void Room::RemoveBoss(Boss* boss) {
    // Bosses whose objects are gone leave too.
    std::erase_if(_bossesInRoom, [boss](const Ref<Boss>& b) { return !b || b.Get() == boss; });
    if (_bossesInRoom.empty() && BossInRoom.Value()) BossInRoom = false;
}

bool Room::IsBossInRoom(const Boss& boss) const {
    return std::any_of(_bossesInRoom.begin(), _bossesInRoom.end(),
                       [&boss](const Ref<Boss>& b) { return b.Get() == &boss; });
}

size_t Room::CountBossesInRoom() const {
    // Entries whose objects are gone are not counted, so the result can be smaller than the list
    // until RemoveBoss next clears it.
    return static_cast<size_t>(std::count_if(_bossesInRoom.begin(), _bossesInRoom.end(),
                                             [](const Ref<Boss>& b) { return b.Get(); }));
}

void Room::RegisterSurvivalist(Survivalist& survivalist) {
    // Must be set before DriveAwayExtraSurvivalists, which reads it to tell the sleeper from those
    // to be moved out.
    SurvivalistOnBed = survivalist;
    RoomBusy = true;
    DriveAwayExtraSurvivalists();
    for (auto& tile : TilesRoom)
        if (FloorTileRoom* t = tile.Get()) t->RegisterSurvivalist(survivalist);
    if (nk::Door* door = Door.Get()) survivalist.RegisterDoor(*door);
}

void Room::DriveAwayExtraSurvivalists() {
    Survivalist* sleeper = SurvivalistOnBed.Get();
    // Every entry of the sleeper goes, so it is never pushed out of its own room.
    std::erase_if(SurvivalistsInRoom,
                  [sleeper](const Ref<Survivalist>& s) { return !s || s.Get() == sleeper; });
    nk::Door* door = Door.Get();
    // Without a door there is no front point to move anyone to, so the others stay where they are.
    if (!door) return;
    const Vector2 front = door->FrontPosition().XY();
    // The loop walks a copy, because moving a survivalist out can lead to OnExit, which erases
    // from SurvivalistsInRoom.
    for (auto& other : std::vector<Ref<Survivalist>>(SurvivalistsInRoom))
        if (Survivalist* s = other.Get()) s->SetPosition(front);
}

// Returns null when no tile is free. Without a door, distances are measured from the world origin.
FloorTileRoom* Room::GetFreeTileClosestToTheDoor() const {
    nk::Door* door = Door.Get();
    FloorTileRoom* best = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    for (const auto& tile : TilesRoom) {
        FloorTileRoom* t = tile.Get();
        if (!t || !t->IsAvailableBuild) continue;
        const Vector3 doorPosition = door ? door->transform().Position() : Vector3{};
        // Distances are compared as whole numbers, so tiles at 2.1 and 2.9 both count as 2, and
        // the strict comparison below keeps whichever comes first in TilesRoom.
        const int d = static_cast<int>(Vector3::Distance(t->transform().Position(), doorPosition));
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

FloorTileRoom* Room::GetRandomFreeTile() const {
    std::vector<FloorTileRoom*> free;
    for (const auto& tile : TilesRoom)
        if (FloorTileRoom* t = tile.Get(); t && t->IsAvailableBuild) free.push_back(t);
    // Checked before the draw, since an empty list has no valid index.
    if (free.empty()) return nullptr;
    return free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
}

// Unlike GetRandomFreeTile, this also picks from tiles that are already taken.
FloorTileRoom* Room::GetRandomTile() const {
    std::vector<FloorTileRoom*> tiles;
    for (const auto& tile : TilesRoom)
        if (FloorTileRoom* t = tile.Get()) tiles.push_back(t);
    if (tiles.empty()) return nullptr;
    return tiles[static_cast<size_t>(Random::Range(0, static_cast<int>(tiles.size())))];
}

// The bed comes first, then the door, then the tiles in room order; a tile that gives no condition
// is left out.
std::vector<DataConditionBuilding> Room::GetDataConditionBuildings() const {
    std::vector<DataConditionBuilding> out;
    if (nk::Bed* bed = Bed.Get()) out.push_back(bed->GetDataCondition());
    if (nk::Door* door = Door.Get()) out.push_back(door->GetDataCondition());
    for (const auto& tile : TilesRoom)
        if (FloorTileRoom* t = tile.Get())
            if (auto condition = t->GetDataCondition()) out.push_back(*condition);
    return out;
}

// A higher level also satisfies the condition: a building at level 3 passes for target 2 but not
// for target 4. Bed and door are checked along with the tiles.
bool Room::CheckConditionTargetBuilding(TypeBuilding typeBuilding, int targetLevel) const {
    for (const auto& condition : GetDataConditionBuildings())
        if (condition.TypeBuilding == typeBuilding && condition.TargetLevel >= targetLevel) return true;
    return false;
}

// Counts tiles only, at whatever level; the bed and the door are not included.
int Room::GetCountBuilding(TypeBuilding targetTypeBuilding) const {
    int count = 0;
    for (const auto& tile : TilesRoom)
        if (FloorTileRoom* t = tile.Get();
            t && t->IsExistsBuilding() && t->GetTypeBuilding() == targetTypeBuilding)
            ++count;
    return count;
}

// The handlers capture this, so they must be released before the room goes; otherwise a later
// event would call into a destroyed room.
void Room::OnDestroy() {
    _subTriggerEnter.Dispose();
    _subTriggerExit.Dispose();
    _subBedWrecked.Dispose();
    _subDoorAttacked.Dispose();
    _subDoorGone.Dispose();
    _subBossDeaths.Dispose();
}

void Room::OnWrecked() {
    // The service is set by Construct; a bed wrecked before that removes no room.
    if (_gameCoreService) _gameCoreService->RemoveRoom(*this);
}

}  // namespace nk
