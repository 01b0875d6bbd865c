#pragma once

namespace nk {

// The door repair a survivalist can start: percent of the door's health per second, for how
// long, and the wait before the next repair.
class RepairDoorData {
public:
    float PercentPerSecond = 5;
    float DurationRepairSeconds = 20;
    float CooldownSeconds = 120;
};

}  // namespace nk
