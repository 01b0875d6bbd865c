#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// The repair station: percent of the door's health it heals each second.
class UncleanRepairStationUpgradeData : public BuildingUpgradeData {
public:
    int PercentRepair = 1;

    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
