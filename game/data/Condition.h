#pragma once

#include "game/data/TypeBuilding.h"

namespace nk {

// A building requirement as the windows would show it.
class Condition {
public:
    TypeBuilding Type = TypeBuilding::None;
    int NumberLevel = 0;
    bool operator==(const Condition&) const = default;
};

}  // namespace nk
