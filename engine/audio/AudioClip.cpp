/*
 * Holds a sound's samples, either given outright or made by a callback on the first read. Both
 * constructors fix the sample count up front, so the length is known without rendering, and a
 * once-flag makes sure that concurrent readers render only one time.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace nk {
namespace {
int CheckedRate(const std::string& name, int sampleRate) {
    // Rejecting zero here is what lets Length() divide by the rate.
    if (sampleRate <= 0)
        throw std::invalid_argument("audio clip \"" + name + "\" needs a positive sample rate");
    return sampleRate;
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : _name(std::move(name)),
      _sampleRate(CheckedRate(_name, sampleRate)),
      _sampleCount(samples.size()),
      _samples(std::move(samples)) {
    // Uses up the flag, so Samples() never calls the empty _render of a clip built this way.
    std::call_once(_once, [] {});  // already made
    _rendered = true;
}

AudioClip::AudioClip(std::string name, int sampleRate, size_t sampleCount, Render render)
    : _name(std::move(name)),
      _sampleRate(CheckedRate(_name, sampleRate)),
      _sampleCount(sampleCount),
      _render(std::move(render)) {
    if (!_render) throw std::invalid_argument("audio clip \"" + _name + "\" needs a way to make its samples");
}

const std::vector<int16_t>& AudioClip::Samples() const {
    // A render that throws leaves the clip unmade, and the next read tries again.
    std::call_once(_once, [this] {
        std::vector<int16_t> made = _render();
        if (made.size() != _sampleCount)
            throw std::logic_error("audio clip \"" + _name + "\" was made with " +
                                   std::to_string(made.size()) + " samples, not the " +
                                   std::to_string(_sampleCount) + " it announced");
        _samples = std::move(made);
        _render = nullptr;  // its captures are no longer needed
        // Set last, so another thread that sees true knows the samples are in place.
        _rendered = true;
    });
    return _samples;
}

double AudioClip::Length() const {
    // The cast avoids integer division: 11025 samples at 22050 Hz give 0.5 seconds, not 0.
    return static_cast<double>(_sampleCount) / _sampleRate;
}

bool AudioClip::IsRendered() const {
    return _rendered;
}

}  // namespace nk
