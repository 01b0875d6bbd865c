#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace nk {

class Engine;
class TweenCore;

// Advances the engine's running tweens once a frame, after routines and reactive timers, on game
// or unscaled time as each tween asks. It lives on a persistent object "Tweens" made on first use,
// one per engine, and drops every tween silently when the engine shuts down.
class TweenManager final : public Component {
public:
    static TweenManager& Current();

    void Add(std::shared_ptr<TweenCore> tween);
    // Kills every tween whose target is that object; returns how many.
    int KillTarget(const ObjectHandle* target, bool complete);
    int KillAll(bool complete);
    int ActiveCount() const;

    void OnDestroy() override;
    ~TweenManager() override;

private:
    void Install(Engine& engine);
    void Step();

    Engine* _engine = nullptr;
    int _systemId = 0;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
};

}  // namespace nk
