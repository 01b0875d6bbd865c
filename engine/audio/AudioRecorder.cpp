/*
 * Turns each output call into a timestamped entry in a bounded queue, so sound can be checked
 * without a device.
 */
#include "engine/audio/AudioRecorder.h"

#include "engine/core/Engine.h"

namespace nk {
namespace {
int64_t Now() {
    Engine* engine = Engine::CurrentOrNull();
    // Zero stands in when no engine runs, so the recorder also works outside one.
    return engine ? engine->UnscaledTimeMicros() : 0;
}
}  // namespace

void AudioRecorder::Start(const AudioVoice& voice) {
    // A voice without a clip is still recorded, under an empty name.
    Add({EntryKind::Start, voice.Id, voice.Clip ? voice.Clip->Name() : std::string(), voice.Loop, voice.Gain,
         voice.SourcePath, voice.MixerName, Now()});
}

void AudioRecorder::Stop(int voiceId) {
    Add({EntryKind::Stop, voiceId, {}, false, 0, {}, {}, Now()});
}

void AudioRecorder::SetGain(int voiceId, float gain) {
    Add({EntryKind::Gain, voiceId, {}, false, gain, {}, {}, Now()});
}

std::vector<AudioRecorder::Entry> AudioRecorder::Starts() const {
    // Copies only what the queue still holds; starts pushed out by newer entries are gone.
    std::vector<Entry> starts;
    for (auto& entry : _entries)
        if (entry.Kind == EntryKind::Start) starts.push_back(entry);
    return starts;
}

void AudioRecorder::Add(Entry entry) {
    // a long headless run clicks a lot; keep the recent history only
    if (_entries.size() >= MaxEntries) _entries.pop_front();
    _entries.push_back(std::move(entry));
}

}  // namespace nk
