/*
 * Plays voices on SDL_mixer channels and passes later stop and gain calls on to the right channel.
 * Install opens the device and hands the output to AudioDevice; Start then gets a converted chunk
 * from Impl and notes which channel took it. Two maps link voices and channels in both directions.
 * A sound that ends by itself leaves its entries behind until its voice is stopped or its channel
 * is reused, so Stop and SetGain check that both maps agree.
 */
#include "render/audio/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace nk {

struct SdlAudioOutput::Impl {
    struct CachedClip {
        // Does not keep the clip alive; once it expires, the entry is known to be stale although
        // the address may be in use again.
        std::weak_ptr<const AudioClip> clip;
        // The chunk points into this buffer and owns no copy, so the buffer must stay unchanged as
        // long as the chunk is in use.
        std::vector<Uint8> data;
        Mix_Chunk* chunk = nullptr;
    };
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    bool openedSubsystem = false;
    bool reportedBusy = false;
    std::map<const AudioClip*, CachedClip> clips;
    std::map<int, int> channelVoice;  // mixer channel -> voice playing on it
    std::map<int, int> voiceChannel;

    // Playback halts before the chunks are freed, and the chunks go before the mixer closes. The
    // sample buffers outlast this body, as members are destroyed after it.
    ~Impl() {
        Mix_HaltChannel(-1);
        for (auto& [key, cached] : clips) Mix_FreeChunk(cached.chunk);
        Mix_CloseAudio();
        if (openedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Returns null when conversion or loading fails; nothing is stored then, so the next start
    // tries again.
    Mix_Chunk* Chunk(const std::shared_ptr<const AudioClip>& clip) {
        auto found = clips.find(clip.get());
        if (found != clips.end()) {
            if (!found->second.clip.expired()) return found->second.chunk;
            Mix_FreeChunk(found->second.chunk);  // an old clip at the same address
            clips.erase(found);
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->SampleRate(), format, static_cast<Uint8>(channels),
                              frequency) < 0) {
            Log::Error(Str("cannot convert sound \"", clip->Name(), "\": ", SDL_GetError()));
            return nullptr;
        }
        CachedClip cached;
        cached.clip = clip;
        const auto& samples = clip->Samples();
        cvt.len = static_cast<int>(samples.size() * sizeof(int16_t));
        // SDL converts in place, so the buffer needs room for the largest stage. 1000 mono samples
        // at 22050 Hz take 2000 bytes and grow to about 8000 as 16-bit stereo at 44100 Hz.
        cached.data.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
        std::memcpy(cached.data.data(), samples.data(), static_cast<size_t>(cvt.len));
        cvt.buf = cached.data.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            Log::Error(Str("cannot convert sound \"", clip->Name(), "\": ", SDL_GetError()));
            return nullptr;
        }
        // Shrinks to the converted length before the chunk takes the pointer; resizing later could
        // move the data.
        cached.data.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
        cached.chunk = Mix_QuickLoad_RAW(cached.data.data(), static_cast<Uint32>(cached.data.size()));
        if (!cached.chunk) return nullptr;
        Mix_Chunk* chunk = cached.chunk;
        // Moving the vector keeps its storage in place, so the chunk's pointer still holds.
        clips[clip.get()] = std::move(cached);
        return chunk;
    }
};

namespace {
int Volume(float gain) {
    // Rounds to the nearest step, then limits: with a maximum of 128, a gain of 0.5 gives 64 and a
    // gain of 2 gives 128.
    int volume = static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f);
    return volume < 0 ? 0 : (volume > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : volume);
}
}  // namespace

SdlAudioOutput::SdlAudioOutput() : _impl(std::make_unique<Impl>()) {}

SdlAudioOutput::~SdlAudioOutput() = default;

bool SdlAudioOutput::Install() {
    bool opened = false;
    // Remembers whether the audio subsystem was started here, so that a failure below or the
    // destructor shuts down no one else's.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
            Log::Info(Str("no sound device: ", SDL_GetError()));
            return false;
        }
        opened = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) < 0) {
        Log::Info(Str("no sound device: ", Mix_GetError()));
        if (opened) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Made only after the mixer has opened, because destroying it closes the mixer. The
    // constructor is private, which rules out make_shared.
    std::shared_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    output->_impl->openedSubsystem = opened;
    // Clips are converted to what the mixer reports, which may differ from what was asked for.
    Mix_QuerySpec(&output->_impl->frequency, &output->_impl->format, &output->_impl->channels);
    Mix_AllocateChannels(32);
    AudioDevice::SetOutput(std::move(output));
    return true;
}

void SdlAudioOutput::Uninstall() {
    AudioDevice::SetOutput(nullptr);
}

void SdlAudioOutput::Start(const AudioVoice& voice) {
    if (!voice.Clip || voice.Clip->Samples().empty()) return;
    Mix_Chunk* chunk = _impl->Chunk(voice.Clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, voice.Loop ? -1 : 0);
    if (channel < 0) {
        // Logged once per output, so a crowded scene does not fill the log. The voice is dropped,
        // not queued.
        if (!_impl->reportedBusy) Log::Warning(Str("every sound channel is busy: ", Mix_GetError()));
        _impl->reportedBusy = true;
        return;
    }
    // Set on each start, since a channel keeps the volume of its last sound.
    Mix_Volume(channel, Volume(voice.Gain));
    auto previous = _impl->channelVoice.find(channel);
    // If channel 3 played voice 7 and now takes voice 9, voice 7 is forgotten, so stopping it
    // later cannot cut off voice 9.
    if (previous != _impl->channelVoice.end()) _impl->voiceChannel.erase(previous->second);
    _impl->channelVoice[channel] = voice.Id;
    _impl->voiceChannel[voice.Id] = channel;
}

// An unknown or already stopped voice is ignored.
void SdlAudioOutput::Stop(int voiceId) {
    auto found = _impl->voiceChannel.find(voiceId);
    if (found == _impl->voiceChannel.end()) return;
    int channel = found->second;
    _impl->voiceChannel.erase(found);
    if (_impl->channelVoice[channel] != voiceId) return;  // the channel went on to another sound
    _impl->channelVoice.erase(channel);
    if (Mix_Playing(channel)) Mix_HaltChannel(channel);
}

void SdlAudioOutput::SetGain(int voiceId, float gain) {
    auto found = _impl->voiceChannel.find(voiceId);
    // A voice that has lost its channel must not change the volume of the sound now on it.
    if (found == _impl->voiceChannel.end() || _impl->channelVoice[found->second] != voiceId) return;
    Mix_Volume(found->second, Volume(gain));
}

}  // namespace nk
