/*
 * Declares the service behind the two audio switches, which ties the saved flags to the volumes of
 * two mixers.
 */
#pragma once
#include <memory>

#include "game/data/ILoadSaveService.h"
#include "game/data/ISettingsService.h"

namespace nk {

// A forward declaration is enough, since the mixer is used here only by reference and shared
// pointer.
class AudioMixer;

class SettingsService final : public ISettingsService {
public:
    // At 0 dB the level is unchanged; -80 dB scales the amplitude to 0.0001, which is practically
    // silent.
    static constexpr float OnDecibels = 0.0f;
    static constexpr float OffDecibels = -80.0f;

    // The mixers are the sound-effects mixer and the music mixer; each exposes "Vol".
    SettingsService(std::shared_ptr<ILoadSaveService> loadSaveService,
                    std::shared_ptr<AudioMixer> mixerSounds, std::shared_ptr<AudioMixer> mixerMusic);

    bool IsActiveSounds() const override;
    bool IsActiveMusic() const override;
    void ChangeStateSound(bool state) override;
    void ChangeStateMusic(bool state) override;

private:
    static void Apply(AudioMixer& mixer, bool state);

    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<AudioMixer> _mixerSounds;
    std::shared_ptr<AudioMixer> _mixerMusic;
};

}  // namespace nk
