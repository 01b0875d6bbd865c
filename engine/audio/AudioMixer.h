#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace nk {

// A mixer group that sources play through, with named parameters exposed for scripts. The
// volume parameter is in decibels: 0 leaves the sound as it is, -80 or less silences it.
class AudioMixer {
public:
    static constexpr const char* VolumeParameter = "Vol";
    static constexpr float SilentDecibels = -80.0f;

    explicit AudioMixer(std::string name, std::vector<std::string> exposedParameters = {VolumeParameter});
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return _name; }
    // False (and nothing changes) when the parameter is not exposed.
    bool SetFloat(const std::string& parameter, float value);
    bool GetFloat(const std::string& parameter, float& value) const;
    // The linear gain of the volume parameter.
    float Gain() const;

    // Raised after an exposed parameter changes.
    Event<> Changed;

    // The mixer asset of that name, the same instance for every caller in the run.
    static std::shared_ptr<AudioMixer> Asset(const std::string& name);

private:
    std::string _name;
    std::map<std::string, float> _parameters;
};

}  // namespace nk
