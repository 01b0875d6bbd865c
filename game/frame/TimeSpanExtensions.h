#pragma once
#include <chrono>

namespace nk {

class TimeSpanExtensions {
public:
    // The period of the door's corrosion ticks.
    static constexpr std::chrono::seconds OneSecond() { return std::chrono::seconds(1); }
};

}  // namespace nk
