/*
 * Hands the owner's turrets a coin number that they pay out with each shot. Run first lets the
 * base apply the level, then sets the number on the turrets already standing and subscribes for
 * those registered later. The number grows by multiplication in UpdateByCurrentLevel.
 */
#include "game/match/buildings/SinisterATM.h"

#include "game/data/SinisterATM_UpgradeData.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/Turret.h"

namespace nk {

void SinisterATM::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    SimpleBuilding::Run(survivalist, floorTile);
    if (!survivalist) return;
    for (const Ref<Turret>& turret : survivalist->CurrentTurrets)
        if (turret) turret->SetCountExtractedCoinPerLevel(_countExtractedCoinPerLevel);
    _subRegisteredTurret = survivalist->RegisteredTurret.Subscribe(
        [this](Turret& turret) { turret.SetCountExtractedCoinPerLevel(_countExtractedCoinPerLevel); });
}

// Starting from 1, a level with factor 2 gives 2, and a following one with factor 3 gives 6.
void SinisterATM::UpdateByCurrentLevel() {
    SimpleBuilding::UpdateByCurrentLevel();
    // Each level multiplies what the ATM already gives; turrets set earlier keep their value.
    if (auto record = LevelRecord<SinisterATM_UpgradeData>())
        _countExtractedCoinPerLevel *= record->KoefExtractedCoins;
}

void SinisterATM::OnDestroy() {
    SimpleBuilding::OnDestroy();
    _subRegisteredTurret.Dispose();
    // Zero is the value at which a turret skips the payment, so shots stop paying once the ATM is
    // gone.
    if (Survivalist* owner = GetSurvivalist())
        for (const Ref<Turret>& turret : owner->CurrentTurrets)
            if (turret) turret->SetCountExtractedCoinPerLevel(0);
}

}  // namespace nk
