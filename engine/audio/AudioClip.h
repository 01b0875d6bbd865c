#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace nk {

// A sound held in memory: mono 16-bit samples at a sample rate.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    const std::vector<int16_t>& Samples() const { return _samples; }
    // Seconds.
    double Length() const;

private:
    std::string _name;
    int _sampleRate;
    std::vector<int16_t> _samples;
};

}  // namespace nk
