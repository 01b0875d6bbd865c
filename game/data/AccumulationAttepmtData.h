#pragma once
#include <cstdint>

namespace nk {

// Attempt regeneration.
struct AccumulationAttepmtData {
    // Clock seconds; 0 means never started.
    int64_t StartTimeAccumulation = 0;
    // Seconds after the start.
    int64_t LastTimeCollectedAttepmt = 0;
    int64_t LastCountAttempts = 0;
    bool operator==(const AccumulationAttepmtData&) const = default;
};

}  // namespace nk
