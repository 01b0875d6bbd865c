#pragma once
#include <memory>

namespace nk {

class AudioClip;
class AudioMixer;

// The game's two mixers and its sounds. There are no sound files: the click and the two music
// loops are synthesized, each once, the first time it is played (a headless run never plays).
class GameAudio {
public:
    static constexpr const char* MixerSoundsName = "MixerSounds";
    static constexpr const char* MixerMusicName = "MixerMusic";

    static std::shared_ptr<AudioMixer> MixerSounds();
    static std::shared_ptr<AudioMixer> MixerMusic();

    static std::shared_ptr<const AudioClip> Click();
    static std::shared_ptr<const AudioClip> MenuMusic();
    static std::shared_ptr<const AudioClip> GamePlayMusic();
};

}  // namespace nk
