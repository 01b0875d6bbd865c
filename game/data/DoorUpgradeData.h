#pragma once
#include <string>

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// A door level: health, and the reflection factor a booster may set.
class DoorUpgradeData : public BuildingUpgradeData {
public:
    int NumberLevel = 0;
    int Hp = 0;
    std::string SpriteOnUI;
    int MultiplyReflection = 0;

    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
