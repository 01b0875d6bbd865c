/*
 * Keeps one process-wide output, which falls back to a built-in recorder while none is installed,
 * and hands out voice numbers counting up from 1.
 */
#include "engine/audio/AudioDevice.h"

namespace nk {
namespace {
struct State {
    std::shared_ptr<AudioRecorder> recorder = std::make_shared<AudioRecorder>();
    std::shared_ptr<IAudioOutput> output;
    int nextVoice = 1;
};
State& GetState() {
    static State state;
    return state;
}
}  // namespace

IAudioOutput& AudioDevice::Output() {
    auto& state = GetState();
    // Chosen anew on each call, so callers shouldn't hold the reference across SetOutput.
    return state.output ? *state.output : *state.recorder;
}

void AudioDevice::SetOutput(std::shared_ptr<IAudioOutput> output) {
    GetState().output = std::move(output);
}

AudioRecorder& AudioDevice::Recorder() {
    return *GetState().recorder;
}

int AudioDevice::NextVoiceId() {
    return GetState().nextVoice++;
}

}  // namespace nk
