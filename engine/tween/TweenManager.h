#pragma once
#include <memory>
#include <vector>

namespace nk {

class Engine;
class TweenCore;
struct ObjectHandle;

// Advances the engine's running tweens once a frame, after routines and reactive timers, on game
// or unscaled time as each tween asks. One per engine, owned by it (Engine::Local); when the
// engine goes, every tween left is dropped without a callback.
class TweenManager final {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current();

    void Add(std::shared_ptr<TweenCore> tween);
    // Kills every tween whose target is that object; returns how many.
    int KillTarget(const ObjectHandle* target, bool complete);
    int KillAll(bool complete);
    int ActiveCount() const;

private:
    void Step();

    Engine& _engine;
    int _systemId = 0;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
};

}  // namespace nk
