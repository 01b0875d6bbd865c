#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace nk {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples)) {
    if (_sampleRate <= 0)
        throw std::invalid_argument("audio clip \"" + _name + "\" needs a positive sample rate");
}

double AudioClip::Length() const {
    return static_cast<double>(_samples.size()) / _sampleRate;
}

}  // namespace nk
