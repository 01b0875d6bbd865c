#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// The crucifixion: chance to stun a boss and how long.
class TerribleCrucifixionUpgradeData : public BuildingUpgradeData {
public:
    float Chance = 0.5f;
    float DurationStan = 3;

    CommonBuildingUpgradeData GetCommonData() const override;

private:
    int _numberLevel = 1;
};

}  // namespace nk
