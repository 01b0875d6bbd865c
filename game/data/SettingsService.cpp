/*
 * Turns sound effects and music on and off by setting a mixer's volume and storing the switch in
 * the user data. The switches are read from the save service on each call and no copy is kept
 * here, so the getters follow a load at once, while a mixer changes only when Apply runs.
 */
#include "game/data/SettingsService.h"

#include <stdexcept>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace nk {

SettingsService::SettingsService(std::shared_ptr<ILoadSaveService> loadSaveService,
                                 std::shared_ptr<AudioMixer> mixerSounds,
                                 std::shared_ptr<AudioMixer> mixerMusic)
    : _loadSaveService(std::move(loadSaveService)),
      _mixerSounds(std::move(mixerSounds)),
      _mixerMusic(std::move(mixerMusic)) {
    // Tests the members because the parameters are empty after the moves. Apply takes a mixer by
    // reference, so both must exist.
    if (!_mixerSounds || !_mixerMusic) throw std::invalid_argument("SettingsService needs both audio mixers");
    // Runs before the save is loaded, so this applies the defaults; scenes re-apply the saved
    // switches through CheckEnableAudio.
    Apply(*_mixerSounds, IsActiveSounds());
    Apply(*_mixerMusic, IsActiveMusic());
}

bool SettingsService::IsActiveSounds() const {
    return _loadSaveService->UserData().SettingsUserData.IsActiveSounds;
}

bool SettingsService::IsActiveMusic() const {
    return _loadSaveService->UserData().SettingsUserData.IsActiveMusic;
}

// The switch has to be stored before Save, or the old value would be written.
void SettingsService::ChangeStateSound(bool state) {
    Apply(*_mixerSounds, state);
    _loadSaveService->UserData().SettingsUserData.IsActiveSounds = state;
    _loadSaveService->Save();
}

void SettingsService::ChangeStateMusic(bool state) {
    Apply(*_mixerMusic, state);
    _loadSaveService->UserData().SettingsUserData.IsActiveMusic = state;
    _loadSaveService->Save();
}

// A mixer without the parameter is only logged, so the caller still stores and saves the switch.
void SettingsService::Apply(AudioMixer& mixer, bool state) {
    if (!mixer.SetFloat(AudioMixer::VolumeParameter, state ? OnDecibels : OffDecibels))
        Log::Error(
            Str("audio mixer \"", mixer.Name(), "\" exposes no \"", AudioMixer::VolumeParameter, "\""));
}

}  // namespace nk
