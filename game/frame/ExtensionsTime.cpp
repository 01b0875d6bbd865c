/*
 * Formats spans of seconds as zero-padded clock text, with hours either wrapped at 24 or running
 * on.
 */
#include "game/frame/ExtensionsTime.h"

#include <cstdio>

namespace nk {

// Adding 1 before negating keeps the smallest int64_t from overflowing; -5 becomes 4, then 5, and
// reads 00:00:05.
std::string ExtensionsTime::GetStringTimeFormat(int64_t seconds) {
    // A negative span shows its size, as a countdown past its end would.
    uint64_t s = seconds < 0 ? static_cast<uint64_t>(-(seconds + 1)) + 1 : static_cast<uint64_t>(seconds);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", static_cast<unsigned>(s / 3600 % 24),
                  static_cast<unsigned>(s / 60 % 60), static_cast<unsigned>(s % 60));
    return buffer;
}

// 90000 s reads 25:00:00 here.
std::string ExtensionsTime::GetStringWaitFormat(int64_t seconds) {
    const int64_t s = seconds < 0 ? 0 : seconds;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02d:%02d", static_cast<long long>(s / 3600),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return buffer;
}

}  // namespace nk
