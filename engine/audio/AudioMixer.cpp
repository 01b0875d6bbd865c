/*
 * Keeps a fixed set of named values, announces real changes to subscribers, and turns the volume
 * value from decibels into a linear gain.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace nk {

AudioMixer::AudioMixer(std::string name, std::vector<std::string> exposedParameters)
    : _name(std::move(name)) {
    for (auto& parameter : exposedParameters) _parameters[parameter] = 0.0f;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end()) return false;
    // An unchanged value counts as success but raises nothing, which spares the listeners.
    if (it->second == value) return true;
    it->second = value;
    Changed.Raise();
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end()) return false;
    value = it->second;
    return true;
}

float AudioMixer::Gain() const {
    float decibels = 0.0f;
    if (!GetFloat(VolumeParameter, decibels)) return 1.0f;
    if (decibels <= SilentDecibels) return 0.0f;
    // Twenty decibels are a factor of ten: -20 gives 0.1 and 0 gives 1.
    return std::pow(10.0f, decibels / 20.0f);
}

std::shared_ptr<AudioMixer> AudioMixer::Asset(const std::string& name) {
    static std::map<std::string, std::shared_ptr<AudioMixer>> assets;
    // Indexing inserts an empty pointer for a new name, which the next line fills.
    auto& mixer = assets[name];
    if (!mixer) mixer = std::make_shared<AudioMixer>(name);
    return mixer;
}

}  // namespace nk
