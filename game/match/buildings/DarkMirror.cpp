/*
 * Hooks the room door's PreKicked event, so the boss pays before its hit lands, and reads the
 * percent at each kick, so an upgrade counts without a new subscription.
 */
#include "game/match/buildings/DarkMirror.h"

#include "game/data/DarkMirrorUpgradeData.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/Room.h"

namespace nk {

void DarkMirror::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    SimpleBuilding::Run(survivalist, floorTile);
    _door = RoomDoor();
    if (Door* door = _door.Get())
        _subPreKicked = door->PreKicked.Subscribe([this](Boss& boss) {
            // The mirror's kill is no one's: the owner registers none (only turrets do).
            boss.TakeDamageIsPostKilled(_decPercentHpBoss * static_cast<float>(boss.MaxHp) / 100.0f, "mirror",
                                        Room ? Room->NumberRoom : -1);
        });
}

void DarkMirror::UpdateByCurrentLevel() {
    SimpleBuilding::UpdateByCurrentLevel();
    // Without a record the last percent stays.
    if (auto record = LevelRecord<DarkMirrorUpgradeData>()) _decPercentHpBoss = record->DecHpPercentBoss;
}

void DarkMirror::OnDestroy() {
    SimpleBuilding::OnDestroy();
    // The handler holds this, and the door may outlive the mirror.
    _subPreKicked.Dispose();
}

}  // namespace nk
