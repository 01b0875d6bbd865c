#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace nk {

// One sound being played: what the output needs to start it.
struct AudioVoice {
    int Id = 0;
    std::shared_ptr<const AudioClip> Clip;
    bool Loop = false;
    float Gain = 1.0f;
    std::string SourcePath;  // the playing object, for logs and tests
    std::string MixerName;   // empty when the source has no mixer
};

}  // namespace nk
