#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// The dark mirror: percent of a kicking boss's health it takes.
class DarkMirrorUpgradeData : public BuildingUpgradeData {
public:
    float DecHpPercentBoss = 1;
    int NumberLevel = 1;

    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
