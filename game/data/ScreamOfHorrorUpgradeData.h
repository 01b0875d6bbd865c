#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// The scream of horror: the boss health share that sets it off and how long it lasts.
class ScreamOfHorrorUpgradeData : public BuildingUpgradeData {
public:
    int NumberLevel = 0;
    int TargetMinPercentHp = 30;
    int DurationSeconds = 3;

    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
