#pragma once
#include "engine/core/Component.h"

namespace nk {

// Stands in for a particle effect: it plays for its duration (or on, when looping) in game time
// and then stops. While it plays, the sprites on its object and below are shown; stopped, they
// are hidden.
class ParticleSystem : public Component {
public:
    explicit ParticleSystem(float duration = 1, bool loop = false) : _duration(duration), _loop(loop) {}

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds since the last Play.
    float PlayTime() const { return _time; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    void Awake() override;
    void Update() override;

private:
    void Show(bool visible);

    float _duration;
    bool _loop;
    bool _playing = false;
    float _time = 0;
};

}  // namespace nk
