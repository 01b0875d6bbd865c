#pragma once
#include <memory>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/IAudioOutput.h"

namespace nk {

// The process's sound output. Headless runs use the recorder; the window installs its device.
class AudioDevice {
public:
    static IAudioOutput& Output();
    // Null goes back to the recorder.
    static void SetOutput(std::shared_ptr<IAudioOutput> output);
    // The headless recorder (it records only while it is the output).
    static AudioRecorder& Recorder();
    static int NextVoiceId();
};

}  // namespace nk
