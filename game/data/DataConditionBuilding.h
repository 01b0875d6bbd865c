#pragma once

#include "game/data/TypeBuilding.h"

namespace nk {

// A building condition (an upgrade needs a building of this type at this level or higher in the
// room), or a standing building described as one.
class DataConditionBuilding {
public:
    nk::TypeBuilding TypeBuilding = nk::TypeBuilding::None;
    int TargetLevel = 0;

    DataConditionBuilding() = default;
    DataConditionBuilding(nk::TypeBuilding typeBuilding, int targetLevel)
        : TypeBuilding(typeBuilding), TargetLevel(targetLevel) {}
    bool operator==(const DataConditionBuilding&) const = default;
};

}  // namespace nk
