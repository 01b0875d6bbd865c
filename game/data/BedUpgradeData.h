#pragma once
#include <string>

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// A bed level: the coins it pays its sleeper each second.
class BedUpgradeData : public BuildingUpgradeData {
public:
    int NumberLevel = 0;
    int CountCoinsPerSeconds = 0;
    std::string SpriteOnUI;

    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
