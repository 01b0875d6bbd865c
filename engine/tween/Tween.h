#pragma once
#include <functional>
#include <memory>

#include "engine/core/Owner.h"
#include "engine/tween/TweenCore.h"

namespace nk {

class GameObject;

// A handle to a running tween (or sequence). Copies refer to the same tween; an empty or
// finished handle ignores every call. Setters return the handle so they chain:
//   Tweens::Scale(t, 1.2f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
// Settings must be made in the frame the tween is created, before it first runs.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // overshootOrAmplitude: the back overshoot, the elastic amplitude, or the number of flashes.
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    // loops: how many cycles in all; -1 repeats endlessly.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // Runs on real time, so it moves while the game is paused (time scale 0).
    Tween& SetUnscaledTime(bool unscaled = true);
    // The tween dies with that object (in addition to its own target).
    Tween& SetLink(GameObject& object);
    // Callbacks run only while their owner lives (and the tween's target and link).
    Tween& OnStart(Owner owner, std::function<void()> fn);
    Tween& OnUpdate(Owner owner, std::function<void()> fn);
    Tween& OnStepComplete(Owner owner, std::function<void()> fn);
    Tween& OnComplete(Owner owner, std::function<void()> fn);
    Tween& OnKill(Owner owner, std::function<void()> fn);

    // Stops the tween; with complete it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    int CompletedLoops() const;
    // Seconds since it was made, the delay included.
    float Elapsed() const;
    // One cycle, in seconds.
    float Duration() const;
    explicit operator bool() const { return IsActive(); }
    const std::shared_ptr<TweenCore>& Core() const { return _core; }

protected:
    std::shared_ptr<TweenCore> _core;
};

}  // namespace nk
