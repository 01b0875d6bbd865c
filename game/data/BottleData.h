#pragma once
#include <cstdint>

#include "game/data/CombatMemonData.h"

namespace nk {

// A bottle waiting to open.
struct BottleData {
    int64_t TimeCreated = 0;
    bool AlreadyReduceTimeAds = false;
    int NumberTier = 1;
    // All zero: computed when the bottle opens.
    nk::CombatMemonData CombatMemonData;
    bool operator==(const BottleData&) const = default;
};

}  // namespace nk
