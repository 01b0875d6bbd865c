#include "game/memons/BottleWaitingText.h"

#include <cstdio>

namespace nk {

std::string BottleWaitingText(int64_t remainingSeconds) {
    const int64_t s = remainingSeconds < 0 ? 0 : remainingSeconds;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02d:%02d", static_cast<long long>(s / 3600),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return buffer;
}

}  // namespace nk
