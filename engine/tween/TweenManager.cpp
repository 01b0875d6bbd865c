/*
 * Holds one engine's tweens and advances them from a system registered in the Tweens phase. Tweens
 * that have ended or joined a sequence are skipped, then dropped from the list when the step
 * finishes. The kill calls end tweens but leave their entries for the next step to clear.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

namespace nk {

TweenManager& TweenManager::Current() { return Engine::Current().Local<TweenManager>(); }

TweenManager::TweenManager(Engine& engine) : _engine(engine) {
    _systemId = engine.AddSystem(EnginePhase::Tweens, [this] { Step(); });
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (tween) _tweens.push_back(std::move(tween));
}

void TweenManager::Step() {
    const int64_t scaled = _engine.DeltaMicros();
    const int64_t unscaled = _engine.UnscaledDeltaMicros();
    // Tweens made during this step start next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied because a callback may add a tween and reallocate the list during Advance.
        std::shared_ptr<TweenCore> tween = _tweens[i];
        if (!tween->Active() || tween->nested) continue;
        tween->Advance(tween->unscaledTime ? unscaled : scaled);
    }
    // A nested tween lives on through the pointer its sequence holds.
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) { return !t->Active() || t->nested; });
}

int TweenManager::KillTarget(const ObjectHandle* target, bool complete) {
    int killed = 0;
    // Works on a copy, since callbacks run by Kill may add tweens.
    auto tweens = _tweens;
    for (auto& tween : tweens) {
        // Handles are compared by address, so a null target selects the tweens that have none.
        if (!tween->Active() || tween->nested || tween->target.get() != target) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    auto tweens = _tweens;
    for (auto& tween : tweens) {
        if (!tween->Active() || tween->nested) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const std::shared_ptr<TweenCore>& t) {
        return t->Active() && !t->nested;
    }));
}

TweenManager::~TweenManager() {
    // The system's lambda captures this, so it is removed before the list goes away.
    _engine.RemoveSystem(_systemId);
    auto tweens = std::move(_tweens);
    for (auto& tween : tweens) tween->Abandon();
}

}  // namespace nk
