#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace nk {

// Plays a clip (and one-shots alongside it) through an optional mixer. Its loudness is its own
// volume times the mixer's gain, followed live when the mixer changes. Positions count in
// unscaled time, so a paused game keeps its music.
class AudioSource final : public Component {
public:
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetOutputMixer(std::shared_ptr<AudioMixer> mixer);
    const std::shared_ptr<AudioMixer>& OutputMixer() const { return _mixer; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }
    void SetVolume(float volume);
    float Volume() const { return _volume; }

    // Plays the clip from its start, replacing what the source played before.
    void Play();
    void Stop();
    // Plays a clip once beside the main one.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip);

    bool IsPlaying() const;
    // Seconds into the playing clip.
    double Time() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        int id;
        int64_t startMicros;
        double length;
        bool loop;
    };
    bool Finished(const Voice& voice) const;
    float Gain() const;
    void StartVoice(const std::shared_ptr<const AudioClip>& clip, bool loop, std::optional<Voice>* slot);
    void ApplyGain();
    void StopAll();

    std::shared_ptr<const AudioClip> _clip;
    std::shared_ptr<AudioMixer> _mixer;
    Subscription _mixerChanged;
    bool _loop = false;
    float _volume = 1.0f;
    std::optional<Voice> _main;
    std::vector<Voice> _oneShots;
};

}  // namespace nk
