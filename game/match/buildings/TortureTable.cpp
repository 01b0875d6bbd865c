/*
 * Passes the level's trap chance and duration to a boss when it starts to kick the room's door.
 * Both are read at each kick, so upgrades need no new subscription. Without a door there is
 * nothing to subscribe to.
 */
#include "game/match/buildings/TortureTable.h"

#include "game/data/TortureTableUpgradeData.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"

namespace nk {

void TortureTable::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    SimpleBuilding::Run(survivalist, floorTile);
    if (Door* door = RoomDoor())
        _subPreKicked =
            door->PreKicked.Subscribe([this](Boss& boss) { boss.TakeTrap(_chanceTrap, _durationTrap); });
}

void TortureTable::UpdateByCurrentLevel() {
    SimpleBuilding::UpdateByCurrentLevel();
    if (auto record = LevelRecord<TortureTableUpgradeData>()) {
        _chanceTrap = record->ChanceTrap;
        _durationTrap = record->DurationTrap;
    }
}

void TortureTable::OnDestroy() {
    SimpleBuilding::OnDestroy();
    _subPreKicked.Dispose();
}

}  // namespace nk
