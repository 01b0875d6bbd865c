#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// The sinister ATM: the factor on the coins each turret shot pays.
class SinisterATM_UpgradeData : public BuildingUpgradeData {
public:
    int KoefExtractedCoins = 1;

    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
