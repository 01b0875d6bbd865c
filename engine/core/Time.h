#pragma once
#include <cstdint>

namespace nk {

// Seconds to whole microseconds, rounded to nearest. NaN reads as 0 and values beyond about
// 292,000 years saturate, so a huge or infinite delay means "never" instead of wrapping.
int64_t SecondsToMicros(double seconds);

// The current engine's clock. Game time stops at time scale 0; unscaled time never does.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Seconds of game time since the engine started.
    static float TimeSinceStart();
    static float UnscaledTime();
    static double TimeSeconds();
    static int64_t TimeMicros();
    static int64_t UnscaledTimeMicros();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int FrameCount();
    static constexpr float FixedDeltaTime() { return 0.02f; }
};

}  // namespace nk
