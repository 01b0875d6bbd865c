#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// A solar battery level: the energy it makes each second, and the per-room limit.
class SolarBatteryUpgradeData : public BuildingUpgradeData {
public:
    int NumberLevel = 0;
    int CountEnergyPerSecond = 0;
    int MaxCount = 5;

    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
