/*
 * Lays child tweens and callbacks out on one timeline and moves the children along whenever the
 * base class renders a cycle time. Until startup, edits stretch durationMicros, which is also the
 * point where the next append lands. Render converts timeline time to each child's local position,
 * using _lastTime to tell the direction and which callbacks were passed.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace nk {

bool SequenceCore::CanEdit() const {
    if (StartupDone() || !Active()) {
        Log::Warning("a sequence cannot be changed once it has started");
        return false;
    }
    return true;
}

// A 0.2 s delay with 3 loops of 0.5 s spans 200000 + 500000 * 3 = 1700000.
int64_t SequenceCore::SpanOf(const TweenCore& tween) {
    int loops = tween.loops < 1 ? 1 : tween.loops;
    return tween.delayMicros + tween.durationMicros * loops;
}

bool SequenceCore::Insert(int64_t at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || tween.get() == this || !CanEdit()) return false;
    if (tween->nested || tween->StartupDone() || !tween->Active()) {
        Log::Warning("only a fresh tween can join a sequence");
        return false;
    }
    if (at < 0) at = 0;
    tween->nested = true;
    // Left at -1, the child would never complete: at its span GotoPosition would wrap into a new
    // cycle.
    if (tween->loops < 0) tween->loops = 1;
    _children.push_back(Child{at, tween});
    _lastStart = at;
    durationMicros = std::max(durationMicros, at + SpanOf(*tween));
    return true;
}

bool SequenceCore::AppendInterval(int64_t micros) {
    if (!CanEdit()) return false;
    durationMicros += std::max<int64_t>(0, micros);
    return true;
}

bool SequenceCore::PrependInterval(int64_t micros) {
    if (!CanEdit()) return false;
    micros = std::max<int64_t>(0, micros);
    for (auto& child : _children) child.start += micros;
    for (auto& callback : _callbacks) callback.at += micros;
    _lastStart += micros;
    durationMicros += micros;
    return true;
}

bool SequenceCore::InsertCallback(int64_t at, std::function<void()> callback) {
    if (!CanEdit()) return false;
    if (at < 0) at = 0;
    _callbacks.push_back(Callback{at, std::move(callback)});
    durationMicros = std::max(durationMicros, at);
    return true;
}

void SequenceCore::Render(int64_t time, int /*loopIndex*/) {
    const bool forward = time >= _lastTime;
    auto place = [time](Child& child) {
        TweenCore& t = *child.tween;
        if (!t.Active()) return;
        if (!t.TargetAlive()) {
            t.Abandon();
            return;
        }
        int64_t local = time - child.start - t.delayMicros;
        if (local < 0) {
            // Not reached yet: a tween that has not started keeps its target untouched.
            if (t.StartupDone()) t.GotoPosition(0);
            return;
        }
        // Holds a finished child at its end: one starting at 1000000 and lasting 500000 still gets
        // 500000 at time 2000000.
        t.GotoPosition(std::min(local, SpanOf(t) - t.delayMicros));
    };
    if (forward) {
        for (size_t i = 0; i < _children.size(); ++i) place(_children[i]);
        // Callbacks are copied out first: one may kill the sequence.
        std::vector<std::function<void()>> due;
        // The window excludes _lastTime, so rendering the same time twice does not fire a callback
        // twice.
        for (auto& callback : _callbacks)
            if (callback.at > _lastTime && callback.at <= time) due.push_back(callback.fn);
        _lastTime = time;
        for (auto& fn : due) {
            if (!Active()) break;
            Call(fn);
        }
    } else {
        // Reverse order lets the earliest child write last when several drive the same value.
        for (size_t i = _children.size(); i-- > 0;) place(_children[i]);
        _lastTime = time;
    }
}

void SequenceCore::OnLoopRestart() {
    // Also in reverse, so the earliest child's start value is the one that remains.
    for (size_t i = _children.size(); i-- > 0;) _children[i].tween->Rewind();
    _lastTime = -1;
}

// Children are dropped silently: their onKill does not run, even when the sequence's own does.
void SequenceCore::OnEnded() {
    for (auto& child : _children) child.tween->Abandon();
}

}  // namespace nk
