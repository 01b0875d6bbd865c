#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// The torture table: chance to trap a boss and how long.
class TortureTableUpgradeData : public BuildingUpgradeData {
public:
    float ChanceTrap = 0.5f;
    float DurationTrap = 3;

    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
