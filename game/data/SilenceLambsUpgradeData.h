#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// The silence of the lambs: seconds between its silences.
class SilenceLambsUpgradeData : public BuildingUpgradeData {
public:
    int TimeIntervalSilence = 10;

    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
