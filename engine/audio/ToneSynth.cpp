/*
 * Builds clips from lists of notes. Render checks the arguments and fixes the sample count, then
 * leaves the mixing to a callback that the clip runs on first read. Mixing adds every note into a
 * buffer of doubles and converts to 16 bits at the end, so loud overlaps are clipped once and not
 * note by note.
 */
#include "engine/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace nk {
namespace {

double Wave(SynthWave wave, double phase, uint32_t& noise) {
    // The fraction of the current cycle, from 0 up to but not including 1.
    double cycle = phase - std::floor(phase);
    switch (wave) {
        case SynthWave::Sine:
            return std::sin(2 * std::numbers::pi * cycle);
        case SynthWave::Square:
            return cycle < 0.5 ? 1.0 : -1.0;
        case SynthWave::Triangle:
            // Falls from 1 at cycle 0 through 0 at a quarter to -1 at a half, then climbs back.
            return 4 * std::abs(cycle - 0.5) - 1;
        case SynthWave::Noise:
            noise = noise * 1664525u + 1013904223u;  // its own sequence, so the game's random draws stay put
            // The top 24 bits divided by 2^23 give 0 to just under 2, shifted to -1 to just under
            // 1.
            return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return 0;
}

std::vector<int16_t> Mix(const std::vector<SynthNote>& notes, size_t count, int sampleRate) {
    std::vector<double> mix(count, 0.0);
    // A fixed seed makes the same notes render to the same samples each time.
    uint32_t noise = 12345;
    for (const auto& note : notes) {
        size_t first = static_cast<size_t>(std::llround(note.Start * sampleRate));
        size_t frames = static_cast<size_t>(std::llround(note.Duration * sampleRate));
        // At least one sample long, so an attack or release of 0 doesn't divide by zero.
        double attack = std::max(note.Attack, 1.0 / sampleRate);
        double release = std::max(note.Release, 1.0 / sampleRate);
        for (size_t i = 0; i < frames; ++i) {
            double t = static_cast<double>(i) / sampleRate;
            // The lowest of full level, fade-in and fade-out wins. With the default note (0.1 s,
            // attack 0.005, release 0.05), both t = 0.0025 and t = 0.075 give 0.5.
            double envelope = std::min({1.0, t / attack, (note.Duration - t) / release});
            if (envelope <= 0) continue;
            // With 22050 samples, a note starting at 22000 writes its frame 100 to index 50.
            mix[(first + i) % count] +=
                note.Amplitude * envelope * Wave(note.Wave, note.Frequency * t, noise);
        }
    }
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767.0));
    return samples;
}

}  // namespace

std::shared_ptr<const AudioClip> ToneSynth::Render(std::string name, double length,
                                                   const std::vector<SynthNote>& notes, int sampleRate) {
    // Written as a negation so that a NaN length is refused too.
    if (!(length > 0) || !std::isfinite(length) || sampleRate <= 0)
        throw std::invalid_argument("synthesized clip needs a length and a sample rate");
    size_t count = static_cast<size_t>(std::llround(length * sampleRate));
    if (count == 0) throw std::invalid_argument("synthesized clip is shorter than one sample");
    // The notes are captured by copy, because the callback may run long after the caller's list is
    // gone.
    return std::make_shared<AudioClip>(std::move(name), sampleRate, count,
                                       [notes, count, sampleRate] { return Mix(notes, count, sampleRate); });
}

double ToneSynth::NoteFrequency(int midiNote) {
    // Twelve semitones double the pitch: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

}  // namespace nk
