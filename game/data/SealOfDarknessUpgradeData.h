#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// The seal of darkness: the door health share that sets it off and the boss damage it cuts.
class SealOfDarknessUpgradeData : public BuildingUpgradeData {
public:
    float TargetPercentHp = 25;
    float PercentDamageBoss = 25;
    int NumberLevel = 1;

    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
