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
    // Which stored bottle this is, handed out by the memon collection while the game runs (0: none
    // yet). Not saved, and no part of equality: two bottles with the same values are equal records.
    uint64_t Id = 0;

    bool operator==(const BottleData& other) const {
        return TimeCreated == other.TimeCreated && AlreadyReduceTimeAds == other.AlreadyReduceTimeAds &&
               NumberTier == other.NumberTier && CombatMemonData == other.CombatMemonData;
    }
};

}  // namespace nk
