#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// The devilish shocker: how much it slows a boss's attacks, in percent.
class DevilishShockerUpgradeData : public BuildingUpgradeData {
public:
    int SlowdownPercent = 20;
    int NumberLevel = 1;

    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
