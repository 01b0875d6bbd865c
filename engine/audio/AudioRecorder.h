#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/IAudioOutput.h"

namespace nk {

// The headless output: plays nothing and keeps the latest voice events for tests.
class AudioRecorder final : public IAudioOutput {
public:
    enum class EntryKind { Start, Stop, Gain };
    struct Entry {
        EntryKind Kind;
        int VoiceId;
        std::string ClipName;
        bool Loop;
        float Gain;
        std::string SourcePath;
        std::string MixerName;
        int64_t UnscaledMicros;
    };
    static constexpr size_t MaxEntries = 4096;

    void Start(const AudioVoice& voice) override;
    void Stop(int voiceId) override;
    void SetGain(int voiceId, float gain) override;

    const std::deque<Entry>& Entries() const { return _entries; }
    // The started voices only, oldest first.
    std::vector<Entry> Starts() const;
    void Clear() { _entries.clear(); }

private:
    void Add(Entry entry);
    std::deque<Entry> _entries;
};

}  // namespace nk
