#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// The demonic accelerator: speeds up the turrets' shooting.
class DemonicAcceleratorUpgradeData : public BuildingUpgradeData {
public:
    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
