/*
 * Starts and stops voices on the current audio output and keeps their gain up to date. The output
 * is never asked whether a voice has ended: each voice stores its start time and length, and the
 * unscaled clock decides. One main voice can be replaced or looped, while one-shots pile up beside
 * it and are swept out once finished.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace nk {
namespace {
int64_t Now() {
    return Engine::Current().UnscaledTimeMicros();
}
}  // namespace

void AudioSource::SetOutputMixer(std::shared_ptr<AudioMixer> mixer) {
    _mixer = std::move(mixer);
    // Without a mixer the subscription is empty and the mixer's share of the gain is 1.
    _mixerChanged = _mixer ? _mixer->Changed.Subscribe([this] { ApplyGain(); }) : Subscription();
    ApplyGain();
}

void AudioSource::SetVolume(float volume) {
    _volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    ApplyGain();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning(Str("audio source on ", gameObject().Path(), " cannot play while inactive"));
        return;
    }
    // Comes before the clip check, so Play() with no clip still silences the old voice.
    if (_main) AudioDevice::Output().Stop(_main->id);
    _main.reset();
    if (!_clip) return;
    StartVoice(_clip, _loop, &_main);
}

void AudioSource::Stop() {
    if (!_main) return;
    AudioDevice::Output().Stop(_main->id);
    _main.reset();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip) {
    if (!clip || !IsActiveAndEnabled()) return;
    // Sweeping on each new one-shot keeps the list from growing over a long run.
    std::erase_if(_oneShots, [this](const Voice& v) { return Finished(v); });
    std::optional<Voice> voice;
    StartVoice(clip, false, &voice);
    if (voice) _oneShots.push_back(*voice);
}

bool AudioSource::IsPlaying() const {
    return _main && !Finished(*_main);
}

double AudioSource::Time() const {
    if (!IsPlaying()) return 0;
    double elapsed = static_cast<double>(Now() - _main->startMicros) / 1e6;
    // A looping 3-second clip that started 7.5 seconds ago is at 1.5. The length check avoids fmod
    // by zero.
    return _main->loop && _main->length > 0 ? std::fmod(elapsed, _main->length) : elapsed;
}

void AudioSource::OnDisable() {
    StopAll();
}

void AudioSource::OnDestroy() {
    StopAll();
    _mixerChanged.Dispose();
}

bool AudioSource::Finished(const Voice& voice) const {
    // A looping voice never finishes by itself; only Stop, a new Play, disabling or destruction
    // ends it.
    return !voice.loop && static_cast<double>(Now() - voice.startMicros) / 1e6 >= voice.length;
}

float AudioSource::Gain() const {
    return _volume * (_mixer ? _mixer->Gain() : 1.0f);
}

void AudioSource::StartVoice(const std::shared_ptr<const AudioClip>& clip, bool loop,
                             std::optional<Voice>* slot) {
    AudioVoice voice;
    voice.Id = AudioDevice::NextVoiceId();
    voice.Clip = clip;
    voice.Loop = loop;
    // Starts at the current gain, since ApplyGain only reaches voices already stored.
    voice.Gain = Gain();
    voice.SourcePath = gameObject().Path();
    voice.MixerName = _mixer ? _mixer->Name() : std::string();
    AudioDevice::Output().Start(voice);
    *slot = Voice{voice.Id, Now(), clip->Length(), loop};
}

void AudioSource::ApplyGain() {
    float gain = Gain();
    // Finished voices are left out, so the output gets no gain for a sound that has ended.
    if (_main && !Finished(*_main)) AudioDevice::Output().SetGain(_main->id, gain);
    std::erase_if(_oneShots, [this](const Voice& v) { return Finished(v); });
    for (auto& voice : _oneShots) AudioDevice::Output().SetGain(voice.id, gain);
}

void AudioSource::StopAll() {
    Stop();
    for (auto& voice : _oneShots)
        if (!Finished(voice)) AudioDevice::Output().Stop(voice.id);
    _oneShots.clear();
}

}  // namespace nk
