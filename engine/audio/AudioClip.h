#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace nk {

// A sound held in memory: mono 16-bit samples at a sample rate. A clip may be made from a
// recipe instead: its length is known at once and its samples are made the first time they
// are read, so a run that never plays it (a headless one) never pays for them.
class AudioClip {
public:
    using Render = std::function<std::vector<int16_t>()>;

    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);
    // render must give exactly sampleCount samples.
    AudioClip(std::string name, int sampleRate, size_t sampleCount, Render render);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    // Made on the first call from any thread; the same samples after that.
    const std::vector<int16_t>& Samples() const;
    size_t SampleCount() const { return _sampleCount; }
    // Seconds.
    double Length() const;
    bool IsRendered() const;

private:
    std::string _name;
    int _sampleRate;
    size_t _sampleCount;
    mutable Render _render;
    mutable std::once_flag _once;
    mutable std::vector<int16_t> _samples;
    mutable std::atomic<bool> _rendered{false};
};

}  // namespace nk
