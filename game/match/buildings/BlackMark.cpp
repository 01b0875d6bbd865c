/*
 * Multiplies the range of the owner's present and future turrets, noting each factor given so that
 * removal can undo it.
 */
#include "game/match/buildings/BlackMark.h"

#include "game/data/BlackMarkUpgradeData.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/Turret.h"

namespace nk {

void BlackMark::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    SimpleBuilding::Run(survivalist, floorTile);
    if (!survivalist) return;
    for (const Ref<Turret>& turret : survivalist->CurrentTurrets)
        if (turret) Apply(*turret);
    // Later turrets arrive through this event; those already standing were handled by the loop.
    _subRegisteredTurret = survivalist->RegisteredTurret.Subscribe([this](Turret& turret) { Apply(turret); });
}

void BlackMark::Apply(Turret& turret) {
    turret.MultiplyRadiusDamage(_multipleRadius);
    _given.push_back({Ref<Turret>(turret), _multipleRadius});
}

void BlackMark::UpdateByCurrentLevel() {
    SimpleBuilding::UpdateByCurrentLevel();
    // A level percent of 25 gives (100 + 25) / 100 = 1.25.
    if (auto record = LevelRecord<BlackMarkUpgradeData>())
        _multipleRadius = (100.0f + static_cast<float>(record->IncPercentRadiusTurret)) / 100.0f;
}

void BlackMark::OnDestroy() {
    SimpleBuilding::OnDestroy();
    _subRegisteredTurret.Dispose();
    // With the owner gone its turrets are left alone.
    if (GetSurvivalist())
        for (const Given& given : _given)
            if (Turret* turret = given.turret.Get(); turret && given.factor != 0)
                turret->MultiplyRadiusDamage(1.0f / given.factor);
    _given.clear();
}

}  // namespace nk
