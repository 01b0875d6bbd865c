#pragma once
#include <memory>

#include "engine/audio/IAudioOutput.h"

namespace nk {

// Plays voices through SDL_mixer in the window. Clips are converted to the device's format once
// and kept while the clip lives.
class SdlAudioOutput final : public IAudioOutput {
public:
    // Opens the sound device and makes it the game's output; false (and the game stays silent,
    // recording as headless) when no device opens.
    static bool Install();
    // Goes back to the recorder and closes the device.
    static void Uninstall();

    ~SdlAudioOutput() override;
    void Start(const AudioVoice& voice) override;
    void Stop(int voiceId) override;
    void SetGain(int voiceId, float gain) override;

private:
    struct Impl;
    SdlAudioOutput();
    std::unique_ptr<Impl> _impl;
};

}  // namespace nk
