/*
 * Guards the room's door by watching its health. Run loads the level's values and then subscribes
 * to CurrentHp. After that OnDoorHp gets the values the subscription delivers and uses
 * _lastHpGreaterTarget to act on the crossing, not on each hit below the threshold.
 */
#include "game/match/buildings/ScreamOfHorror.h"

#include "game/data/ScreamOfHorrorUpgradeData.h"
#include "game/match/Door.h"

namespace nk {

void ScreamOfHorror::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    SimpleBuilding::Run(survivalist, floorTile);
    _door = RoomDoor();
    if (Door* door = _door.Get())
        _subDoorHp = door->CurrentHp.Subscribe([this](const int& hp) { OnDoorHp(hp); });
}

void ScreamOfHorror::OnDoorHp(int hp) {
    Door* door = _door.Get();
    if (!door) return;
    // With MaxHp 200 and a target of 30 the threshold is 60: health 59 triggers, exactly 60 does
    // not.
    const float threshold =
        static_cast<float>(_targetMinPercentHp) / 100.0f * static_cast<float>(door->MaxHp);
    if (static_cast<float>(hp) < threshold) {
        // Already below: health must first climb back to the threshold before the door is
        // protected again.
        if (!_lastHpGreaterTarget) return;
        _lastHpGreaterTarget = false;
        door->SetInvulnerability(_durationSeconds);
    } else {
        _lastHpGreaterTarget = true;
    }
}

void ScreamOfHorror::UpdateByCurrentLevel() {
    SimpleBuilding::UpdateByCurrentLevel();
    if (auto record = LevelRecord<ScreamOfHorrorUpgradeData>()) {
        _durationSeconds = record->DurationSeconds;
        _targetMinPercentHp = record->TargetMinPercentHp;
    }
}

void ScreamOfHorror::OnDestroy() {
    SimpleBuilding::OnDestroy();
    _subDoorHp.Dispose();
}

}  // namespace nk
