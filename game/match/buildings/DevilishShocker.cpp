/*
 * Hooks the room door's PreKicked event, so each kick sets the boss's attack speed factor before
 * the hit lands; without a door the building has no effect.
 */
#include "game/match/buildings/DevilishShocker.h"

#include "game/data/DevilishShockerUpgradeData.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"

namespace nk {

void DevilishShocker::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    SimpleBuilding::Run(survivalist, floorTile);
    _door = RoomDoor();
    if (Door* door = _door.Get())
        _subPreKicked = door->PreKicked.Subscribe([this](Boss& boss) {
            // A slowdown of 30 percent passes 0.7. The percent is read per kick, so an upgrade
            // counts from the next one.
            boss.SetSpeedDelayAttack(1.0f - static_cast<float>(_slowdownPercent) / 100.0f);
        });
}

void DevilishShocker::UpdateByCurrentLevel() {
    SimpleBuilding::UpdateByCurrentLevel();
    if (auto record = LevelRecord<DevilishShockerUpgradeData>()) _slowdownPercent = record->SlowdownPercent;
}

void DevilishShocker::OnDestroy() {
    SimpleBuilding::OnDestroy();
    _subPreKicked.Dispose();
}

}  // namespace nk
