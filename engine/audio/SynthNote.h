#pragma once

namespace nk {

enum class SynthWave { Sine, Square, Triangle, Noise };

// One note of a synthesized clip; times in seconds from the clip's start.
struct SynthNote {
    double Start = 0;
    double Duration = 0.1;
    double Frequency = 440;
    float Amplitude = 0.3f;
    SynthWave Wave = SynthWave::Sine;
    // Seconds of the fade-in and of the fade-out at the note's ends.
    double Attack = 0.005;
    double Release = 0.05;
};

}  // namespace nk
