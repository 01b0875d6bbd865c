#include "engine/core/Time.h"

#include <cmath>
#include <limits>

namespace nk {

int64_t SecondsToMicros(double seconds) {
    if (std::isnan(seconds)) return 0;
    // 9.2e12 s: far beyond any delay the game asks for, and still exact in a double.
    constexpr double kLimit = 9.2e12;
    if (seconds >= kLimit) return std::numeric_limits<int64_t>::max() / 2;
    if (seconds <= -kLimit) return std::numeric_limits<int64_t>::min() / 2;
    return static_cast<int64_t>(std::llround(seconds * 1e6));
}

}  // namespace nk
