#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// The holy blood: speeds up the turrets' shooting.
class HolyBloodUpgradeData : public BuildingUpgradeData {
public:
    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
