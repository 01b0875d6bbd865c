#pragma once
#include <string>

namespace nk {

// How a booster used through a button behaves: its icon (may be empty), how long it works and
// how long it then cools down, in seconds.
struct ActiveStateBoosterBossData {
    std::string Sprite;
    float DurationActive = 0;
    float DurationCooldown = 0;
};

}  // namespace nk
