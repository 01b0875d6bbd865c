/*
 * Implements the chainable handle over a shared TweenCore. Ease, loops and delay pass through
 * Editable, which refuses them once startup has run, while time source, link, callbacks and play
 * state stay open to later change. Queries on an empty handle answer false or zero.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace nk {
namespace {
// Settings only take before the first run; later changes would tear the running curve.
bool Editable(const std::shared_ptr<TweenCore>& core, const char* what) {
    // An empty or ended tween is refused without a warning; only a running one logs.
    if (!core || !core->Active()) return false;
    if (core->StartupDone()) {
        Log::Warning(Str("tween ", what, " ignored: the tween is already running"));
        return false;
    }
    return true;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (Editable(_core, "ease")) _core->ease = ease;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (Editable(_core, "ease")) {
        _core->ease = ease;
        _core->overshoot = overshootOrAmplitude;
        _core->period = period;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Editable(_core, "loops")) {
        // Normalizes the count: -5 becomes -1 (endless), 0 becomes 1, and 3 stays 3.
        _core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        _core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Editable(_core, "delay")) _core->delayMicros = SecondsToMicros(std::max(seconds, 0.0f));
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (_core) _core->unscaledTime = unscaled;
    return *this;
}

Tween& Tween::SetLink(GameObject& object) {
    // Keeps the object's handle rather than the object, so TargetAlive can still read the alive
    // flag later.
    if (_core) _core->link = object.Handle();
    return *this;
}

Tween& Tween::OnStart(Owner owner, std::function<void()> fn) {
    if (_core) _core->onStart = TweenCore::Owned(std::move(owner), std::move(fn));
    return *this;
}
Tween& Tween::OnUpdate(Owner owner, std::function<void()> fn) {
    if (_core) _core->onUpdate = TweenCore::Owned(std::move(owner), std::move(fn));
    return *this;
}
Tween& Tween::OnStepComplete(Owner owner, std::function<void()> fn) {
    if (_core) _core->onStepComplete = TweenCore::Owned(std::move(owner), std::move(fn));
    return *this;
}
Tween& Tween::OnComplete(Owner owner, std::function<void()> fn) {
    if (_core) _core->onComplete = TweenCore::Owned(std::move(owner), std::move(fn));
    return *this;
}
Tween& Tween::OnKill(Owner owner, std::function<void()> fn) {
    if (_core) _core->onKill = TweenCore::Owned(std::move(owner), std::move(fn));
    return *this;
}

// A nested tween is placed by its sequence, so killing or completing it through its own handle is
// ignored; act on the sequence instead.
void Tween::Kill(bool complete) {
    if (_core && !_core->nested) _core->Kill(complete);
}
void Tween::Complete() {
    if (_core && !_core->nested) _core->Complete();
}
// Only Advance looks at the playing flag. Complete still works on a paused tween, and a child
// paused inside a sequence keeps following the timeline.
void Tween::Pause() {
    if (_core) _core->SetPlaying(false);
}
void Tween::Play() {
    if (_core) _core->SetPlaying(true);
}

bool Tween::IsActive() const { return _core && _core->Active(); }
bool Tween::IsPlaying() const { return _core && _core->Playing(); }
// Stays true after the tween has ended, because ending clears only the active flag.
bool Tween::IsComplete() const { return _core && _core->IsComplete(); }
int Tween::CompletedLoops() const { return _core ? _core->CompletedLoops() : 0; }
float Tween::Elapsed() const { return _core ? static_cast<float>(_core->ElapsedMicros() * 1e-6) : 0.0f; }
float Tween::Duration() const { return _core ? static_cast<float>(_core->durationMicros * 1e-6) : 0.0f; }

}  // namespace nk
