#include "game/match/buildings/HolyBlood.h"

#include "game/match/Survivalist.h"
#include "game/match/buildings/Turret.h"

namespace nk {

void HolyBlood::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    SimpleBuilding::Run(survivalist, floorTile);
    if (!survivalist) return;
    for (const Ref<Turret>& turret : survivalist->CurrentTurrets)
        if (turret) turret->SetMultiplySpeed(_multiplySpeed);
    _subRegisteredTurret = survivalist->RegisteredTurret.Subscribe(
        [this](Turret& turret) { turret.SetMultiplySpeed(_multiplySpeed); });
}

void HolyBlood::OnDestroy() {
    SimpleBuilding::OnDestroy();
    _subRegisteredTurret.Dispose();
    // Every turret the owner still has received the factor: at start or when it registered.
    if (Survivalist* owner = GetSurvivalist())
        for (const Ref<Turret>& turret : owner->CurrentTurrets)
            if (turret) turret->SetMultiplySpeed(1.0f / _multiplySpeed);
}

}  // namespace nk
