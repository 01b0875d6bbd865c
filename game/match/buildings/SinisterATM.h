#pragma once
#include "engine/core/Subscription.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The sinister ATM: every shot of the owner's turrets pays coins while it stands.
class SinisterATM final : public SimpleBuilding {
public:
    SinisterATM() : SimpleBuilding(TypeBuilding::SinisterATM) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;
    void OnDestroy() override;

    int GetCountExtractedCoinPerLevel() const { return _countExtractedCoinPerLevel; }

private:
    int _countExtractedCoinPerLevel = 1;
    Subscription _subRegisteredTurret;
};

}  // namespace nk
