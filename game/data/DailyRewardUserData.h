#pragma once
#include <cstdint>

namespace nk {

struct DailyRewardUserData {
    int64_t LastCollectedNumber = 0;
    // Whole days since 0001-01-01 of the clock.
    int64_t LastDayCollected = 0;
    bool operator==(const DailyRewardUserData&) const = default;
};

}  // namespace nk
