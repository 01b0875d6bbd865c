#pragma once
#include <optional>

namespace nk {

// The device time zone.
class TimeZone {
public:
    // The zone's standard offset from UTC in seconds (east positive), without daylight saving.
    static int StandardOffsetSeconds();
    // Replaces the device's zone (tests, scripted runs); nullopt goes back to the device.
    static void SetStandardOffsetSeconds(std::optional<int> offset);
};

}  // namespace nk
