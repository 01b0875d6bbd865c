/*
 * Gives the building kinds their shared start-up, model refresh, timers and way to the room's
 * door. Run finds the room and the kind's data before it hands over to BuildingBase, then calls
 * the virtual UpdateByCurrentLevel. A derived Run that calls this one first can therefore use its
 * level values and RoomDoor right afterwards.
 */
#include "game/match/buildings/SimpleBuilding.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/data/BuildingsData.h"
#include "game/data/IStaticDataService.h"
#include "game/match/Door.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"

namespace nk {
nk::Room* SimpleBuilding::RoomOf(Survivalist* owner, FloorTileRoom* tile) {
    if (owner && owner->Room) return owner->Room.Get();
    return tile ? tile->GetRoom() : nullptr;
}

void SimpleBuilding::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    Room = RoomOf(survivalist, floorTile);
    SetDataBuilding(_staticDataService->BuildingData()->GetBuildingDataByType(_typeBuilding));
    BuildingBase::Run(survivalist, floorTile);
    UpdateByCurrentLevel();
}

void SimpleBuilding::UpdateByCurrentLevel() {
    if (IsWrecked() || !GetDataBuilding()) return;
    auto record = GetDataBuilding()->GetLevelData(GetCurrentNumberLevel(), GetSurvivalist());
    if (record->DisplayData && !record->DisplayData->Object.empty()) ShowModel(record->DisplayData->Object);
}

// Schedules the first call one full period from now, not at once. The caller keeps the returned
// entry to stop the timer with Cancel.
std::shared_ptr<TimerQueue::Entry> SimpleBuilding::Every(float periodSeconds, std::function<void()> action) {
    Engine& engine = Engine::Current();
    // At least one microsecond, so a zero or tiny period still moves time forward.
    const int64_t period = std::max<int64_t>(1, SecondsToMicros(periodSeconds));
    return engine.GameTimers().Schedule(*this, engine.TimeMicros() + period, std::move(action), period);
}

Door* SimpleBuilding::RoomDoor() const {
    nk::Room* room = Room.Get();
    return room ? room->Door.Get() : nullptr;
}

void SimpleBuilding::Cancel(std::shared_ptr<TimerQueue::Entry>& entry) {
    // Dropping our pointer alone would not stop the timer, as the queue can hold the entry too;
    // the flag tells it to skip the call.
    if (entry) entry->cancelled = true;
    entry.reset();
}

}  // namespace nk
