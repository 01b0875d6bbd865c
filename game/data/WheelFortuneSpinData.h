/*
 * Plain value record kept inside UserData, all zeros until something is stored.
 */
#pragma once
#include <cstdint>

namespace nk {

struct WheelFortuneSpinData {
    int LastDayYearCollected = 0;
    int CountCollectingOfDay = 0;
    int64_t LastSecondCollected = 0;
    bool operator==(const WheelFortuneSpinData&) const = default;
};

}  // namespace nk
