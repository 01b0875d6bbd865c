#include "engine/platform/TimeZone.h"

#include <time.h>

#include <mutex>

namespace nk {
namespace {
std::optional<int>& Override() {
    static std::optional<int> value;
    return value;
}
}  // namespace

int TimeZone::StandardOffsetSeconds() {
    if (Override()) return *Override();
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    tzset();
    // glibc's timezone: seconds west of UTC of the zone's standard time.
    return static_cast<int>(-timezone);
}

void TimeZone::SetStandardOffsetSeconds(std::optional<int> offset) {
    Override() = offset;
}

}  // namespace nk
