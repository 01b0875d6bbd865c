/*
 * Holds a plain counter record that starts at zero and compares equal field by field.
 */
#pragma once
#include <cstdint>

namespace nk {

// The rubies-for-an-ad counter.
struct AdsRewardRubiesData {
    int LastDayYearCollected = 0;
    int CountCollecting = 0;
    int64_t LastSecondCollected = 0;
    bool operator==(const AdsRewardRubiesData&) const = default;
};

}  // namespace nk
