/*
 * Runs a one-second repeating repair on the room's door. Run looks the door up once and starts the
 * timer, each level update sets the percentage, and OnDestroy cancels the timer.
 */
#include "game/match/buildings/UncleanRepairStation.h"

#include "game/data/UncleanRepairStationUpgradeData.h"
#include "game/match/Door.h"

namespace nk {

void UncleanRepairStation::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    SimpleBuilding::Run(survivalist, floorTile);
    _door = RoomDoor();
    // The percentage is read at each tick, so an upgrade counts from the next one without
    // restarting the timer. A wrecked door gets nothing.
    _subInterval = Every(1.0f, [this] {
        if (Door* door = _door.Get(); door && !door->IsWrecked()) door->IncrementHpPercent(_incPercentHp);
    });
}

void UncleanRepairStation::UpdateByCurrentLevel() {
    SimpleBuilding::UpdateByCurrentLevel();
    if (auto record = LevelRecord<UncleanRepairStationUpgradeData>())
        _incPercentHp = static_cast<float>(record->PercentRepair);
}

void UncleanRepairStation::OnDestroy() {
    SimpleBuilding::OnDestroy();
    Cancel(_subInterval);
}

}  // namespace nk
