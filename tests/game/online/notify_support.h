#pragma once
#include <cstdint>
#include <optional>

#include "engine/platform/Platform.h"
#include "engine/platform/TimeZone.h"
#include "engine/ui/AppFocus.h"

namespace nk::notify_test {

// 2026-12-26 22:30:00 UTC; the device's zone is UTC+3, so 2026-12-27 01:30 on the device.
inline constexpr int64_t kUtcNow = 1798324200;
inline constexpr int kZoneOffset = 3 * 3600;

// The device's wall clock and zone, set by the test and put back afterwards; the app keeps its
// focus once the test is over.
class DeviceClock {
public:
    DeviceClock() {
        Platform::SetWallClock([this] { return _utcSeconds * 1000000; });
        TimeZone::SetStandardOffsetSeconds(kZoneOffset);
    }
    ~DeviceClock() {
        AppFocus::Set(true);
        Platform::SetWallClock({});
        TimeZone::SetStandardOffsetSeconds(std::nullopt);
    }
    DeviceClock(const DeviceClock&) = delete;
    DeviceClock& operator=(const DeviceClock&) = delete;

    void SetUtc(int64_t seconds) { _utcSeconds = seconds; }
    void Forward(int64_t seconds) { _utcSeconds += seconds; }
    int64_t LocalNow() const { return _utcSeconds + kZoneOffset; }

private:
    int64_t _utcSeconds = kUtcNow;
};

}  // namespace nk::notify_test
