#pragma once
#include "engine/audio/AudioVoice.h"

namespace nk {

// Where voices are heard: the window's sound device, or the headless recorder.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual void Start(const AudioVoice& voice) = 0;
    virtual void Stop(int voiceId) = 0;
    virtual void SetGain(int voiceId, float gain) = 0;
};

}  // namespace nk
