#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// The black mark: percent added to the turrets' range.
class BlackMarkUpgradeData : public BuildingUpgradeData {
public:
    int IncPercentRadiusTurret = 0;
    int NumberLevel = 1;

    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
