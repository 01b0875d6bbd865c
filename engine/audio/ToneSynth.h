#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthNote.h"

namespace nk {

// Renders simple notes into a clip, for sounds the game makes itself instead of loading files.
class ToneSynth {
public:
    static constexpr int DefaultSampleRate = 22050;

    // A clip of `length` seconds holding the notes mixed together; notes past the end wrap to
    // the start, so a loop joins without a gap. The mix is clipped to the 16-bit range. The
    // samples are made when first read (when first played), not here.
    static std::shared_ptr<const AudioClip> Render(std::string name, double length,
                                                   const std::vector<SynthNote>& notes,
                                                   int sampleRate = DefaultSampleRate);
    // Equal-tempered frequency of a MIDI note number (69 is A4, 440 Hz).
    static double NoteFrequency(int midiNote);
};

}  // namespace nk
