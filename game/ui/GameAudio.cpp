/*
 * Provides the mixers by name and synthesizes the click and two music loops. Loop turns a list of
 * chords into timed notes for ToneSynth to render, and each clip getter keeps its result in a
 * function static, so later calls share the same clip.
 */
#include "game/ui/GameAudio.h"

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ToneSynth.h"

namespace nk {
namespace {

// Chords as MIDI notes, one per bar of four beats.
struct Bar {
    int bass;
    int chord[3];
};

std::shared_ptr<const AudioClip> Loop(const char* name, double bpm, const std::vector<Bar>& bars,
                                      SynthWave lead, float leadAmplitude, bool eighthBass) {
    // Seconds per beat: 0.5 at 120 bpm, so a bar lasts 2 seconds and four bars last 8.
    const double beat = 60.0 / bpm;
    std::vector<SynthNote> notes;
    for (size_t b = 0; b < bars.size(); ++b) {
        double barStart = static_cast<double>(b) * 4 * beat;
        const Bar& bar = bars[b];
        int bassSteps = eighthBass ? 8 : 4;
        double bassLength = 4 * beat / bassSteps;
        for (int i = 0; i < bassSteps; ++i) {
            // With eighth notes, every second step jumps an octave, 12 semitones: bass 38
            // alternates 38, 50, 38, 50.
            int note = bar.bass + (eighthBass && i % 2 == 1 ? 12 : 0);
            // Each note fills 90% of its step, leaving a short gap that separates repeated notes.
            notes.push_back({barStart + i * bassLength, bassLength * 0.9, ToneSynth::NoteFrequency(note),
                             0.16f, SynthWave::Triangle, 0.005, 0.06});
        }
        // an arpeggio over the chord, up and down in eighths
        static const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int i = 0; i < 8; ++i) {
            // The chord's first note returns an octave higher in the second half of the bar: {62,
            // 65, 69} plays 62, 65, 69, 65, 74, 65, 69, 65.
            int note = bar.chord[pattern[i]] + (i >= 4 && pattern[i] == 0 ? 12 : 0);
            notes.push_back({barStart + i * beat / 2, beat / 2 * 0.8, ToneSynth::NoteFrequency(note),
                             leadAmplitude, lead, 0.01, 0.12});
        }
    }
    // The length is counted in whole bars, not to the end of the last note, so the repeat stays on
    // the beat.
    return ToneSynth::Render(name, static_cast<double>(bars.size()) * 4 * beat, notes);
}

}  // namespace

std::shared_ptr<AudioMixer> GameAudio::MixerSounds() {
    return AudioMixer::Asset(MixerSoundsName);
}

std::shared_ptr<AudioMixer> GameAudio::MixerMusic() {
    return AudioMixer::Asset(MixerMusicName);
}

std::shared_ptr<const AudioClip> GameAudio::Click() {
    // A short sine tone and an even shorter noise burst start together at 0.
    static const auto clip = ToneSynth::Render("Click", 0.06,
                                               {{0.0, 0.05, 1568.0, 0.35f, SynthWave::Sine, 0.001, 0.045},
                                                {0.0, 0.012, 0.0, 0.12f, SynthWave::Noise, 0.001, 0.01}});
    return clip;
}

std::shared_ptr<const AudioClip> GameAudio::MenuMusic() {
    // A minor, F, C, G: calm, for the menu
    static const auto clip = Loop(
        "MenuMusic", 84, {{45, {69, 72, 76}}, {41, {65, 69, 72}}, {48, {67, 72, 76}}, {43, {67, 71, 74}}},
        SynthWave::Sine, 0.11f, false);
    return clip;
}

std::shared_ptr<const AudioClip> GameAudio::GamePlayMusic() {
    // D minor, B flat, G minor, A: a tenser pulse for the night
    static const auto clip =
        Loop("GamePlayMusic", 120,
             {{38, {62, 65, 69}}, {46, {62, 65, 70}}, {43, {62, 67, 70}}, {45, {61, 64, 69}}},
             SynthWave::Square, 0.05f, true);
    return clip;
}

}  // namespace nk
