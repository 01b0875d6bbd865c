/*
 * Scales a boss's damage factor for the length of one kick at the room's door. PreKicked puts the
 * factor on and records it in _applied, and Kicked takes it off through Undo. Each change to
 * MultiplyDamage has its record until it is reversed, so the two must be changed together.
 */
#include "game/match/buildings/SealOfDarkness.h"

#include <algorithm>

#include "game/data/SealOfDarknessUpgradeData.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"

namespace nk {

void SealOfDarkness::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    SimpleBuilding::Run(survivalist, floorTile);
    _door = RoomDoor();
    if (Door* door = _door.Get()) {
        _subPreKicked = door->PreKicked.Subscribe([this](Boss& boss) { OnPreKicked(boss); });
        _subKicked = door->Kicked.Subscribe([this](Boss& boss) { Undo(boss); });
    }
}

void SealOfDarkness::OnPreKicked(Boss& boss) {
    // A factor left from an unfinished kick comes off first; otherwise two would stack.
    Undo(boss);
    const float factor = _percentDamageBoss / 100.0f;
    // A factor of 0 could not be divided out again in Undo, so it is never applied.
    if (factor <= 0 || boss.GetHpInPercent() > _targetPercentHp) return;
    // With _percentDamageBoss 40 a factor of 2 becomes 0.8; Undo divides by 0.4 and gets 2 back.
    boss.BoosterValuesBoss.MultiplyDamage *= factor;
    _applied.push_back({Ref<Boss>(boss), factor});
}

void SealOfDarkness::Undo(Boss& boss) {
    std::erase_if(_applied, [](const Applied& a) { return !a.boss; });
    auto it =
        std::find_if(_applied.begin(), _applied.end(), [&](const Applied& a) { return a.boss == &boss; });
    if (it == _applied.end()) return;
    // Uses the stored factor, since a level-up during the kick may have changed
    // _percentDamageBoss.
    boss.BoosterValuesBoss.MultiplyDamage /= it->factor;
    _applied.erase(it);
}

void SealOfDarkness::UpdateByCurrentLevel() {
    SimpleBuilding::UpdateByCurrentLevel();
    if (auto record = LevelRecord<SealOfDarknessUpgradeData>()) {
        _targetPercentHp = record->TargetPercentHp;
        _percentDamageBoss = record->PercentDamageBoss;
    }
}

void SealOfDarkness::OnDestroy() {
    SimpleBuilding::OnDestroy();
    _subPreKicked.Dispose();
    _subKicked.Dispose();
    for (const Applied& a : _applied)
        if (Boss* boss = a.boss.Get()) boss->BoosterValuesBoss.MultiplyDamage /= a.factor;
    _applied.clear();
}

}  // namespace nk
