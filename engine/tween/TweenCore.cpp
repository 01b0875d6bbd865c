/*
 * Turns elapsed time into a loop number and a cycle time for the subclass to render. Advance adds
 * up frame time for a top-level tween and calls GotoPosition once the delay is over; a sequence
 * calls GotoPosition on its children directly. Callbacks may end the tween, so _active is tested
 * again after them. Completing and ending are separate steps: a nested tween completes but stays
 * active, so its sequence can rewind it.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Engine.h"

namespace nk {

void TweenCore::Call(const std::function<void()>& fn) {
    if (fn) Engine::Guard(nullptr, "tween callback", fn);
}

std::function<void()> TweenCore::Owned(Owner owner, std::function<void()> fn) {
    // An empty function must stay empty, because Call tests for that before running it.
    if (!fn) return {};
    if (owner.IsUnowned()) return fn;
    return [owner = std::move(owner), fn = std::move(fn)] {
        if (owner.Alive()) fn();
    };
}

int64_t TweenCore::FullDurationMicros() const {
    if (loops < 0) return -1;
    return durationMicros * (loops < 1 ? 1 : loops);
}

void TweenCore::Advance(int64_t dtMicros) {
    if (!_active || !_playing) return;
    if (!TargetAlive()) {
        Abandon();
        return;
    }
    _elapsedMicros += dtMicros;
    if (_elapsedMicros < delayMicros) return;
    GotoPosition(_elapsedMicros - delayMicros);
    if (_complete && _active) End();
}

void TweenCore::GotoPosition(int64_t position) {
    if (!_active) return;
    if (position < 0) position = 0;
    if (!_startupDone) {
        // Set before Startup and onStart, so a callback that completes the tween does not start it
        // a second time.
        _startupDone = true;
        Startup();
        Call(onStart);
        if (!_active) return;
    }
    const int loopCount = loops == 0 ? 1 : loops;
    int loop;
    int64_t cycle;
    bool done;
    if (durationMicros <= 0) {
        // Without a duration there is nothing to divide by: the tween goes straight to its last
        // loop and is done, even when endless.
        loop = loopCount < 0 ? 0 : loopCount - 1;
        cycle = 0;
        done = true;
    } else {
        int64_t full = loopCount < 0 ? -1 : durationMicros * loopCount;
        done = full >= 0 && position >= full;
        // With 3 loops of 500000, position 1200000 is loop 2 at 200000. Position 1500000 stays in
        // loop 2 at its full 500000 instead of opening a loop 3 at 0.
        if (done) {
            loop = loopCount - 1;
            cycle = durationMicros;
        } else {
            loop = static_cast<int>(position / durationMicros);
            cycle = position % durationMicros;
        }
    }
    while (_lastLoop < loop) {
        // Finish the cycle being left, so its end values and callbacks are not skipped.
        bool wasBackward = loopType == LoopType::Yoyo && (_lastLoop % 2 == 1);
        Render(wasBackward ? 0 : durationMicros, _lastLoop);
        if (!_active) return;
        ++_lastLoop;
        _completedLoops = _lastLoop;
        Call(onStepComplete);
        if (loopType == LoopType::Restart) OnLoopRestart();
        if (!_active) return;
    }
    bool backward = loopType == LoopType::Yoyo && (loop % 2 == 1);
    int64_t span = durationMicros > 0 ? durationMicros : 0;
    // On a yoyo's way back, 200000 into a 500000 cycle renders at 300000.
    Render(backward ? span - cycle : cycle, loop);
    Call(onUpdate);
    // A sequence keeps placing a finished child at its end; _complete stops the completion
    // callbacks from repeating until Rewind clears it.
    if (done && !_complete && _active) {
        _complete = true;
        _completedLoops = loop + 1;
        Call(onStepComplete);
        Call(onComplete);
    }
}

void TweenCore::Complete() {
    if (!_active || _complete) return;
    if (loops < 0) {
        // An endless tween completes at the end of the cycle it is in.
        int64_t position = _elapsedMicros > delayMicros ? _elapsedMicros - delayMicros : 0;
        // At position 1200000 with cycles of 500000 this gives 2 + 1 = 3 loops, ending at 1500000.
        int cycles = durationMicros > 0 ? static_cast<int>(position / durationMicros) + 1 : 1;
        loops = cycles;
    }
    int64_t full = FullDurationMicros();
    _elapsedMicros = delayMicros + full;
    GotoPosition(full);
    if (_active && !nested) End();
}

void TweenCore::Kill(bool complete) {
    if (!_active) return;
    if (complete && !_complete) {
        Complete();
        if (!_active) return;
    }
    End();
}

void TweenCore::End() {
    if (!_active) return;
    // Cleared first, so a Kill made from onKill returns at once.
    _active = false;
    OnEnded();
    Call(onKill);
}

void TweenCore::Rewind() {
    if (!_active) return;
    // _startupDone stays set, so the replay uses the start values already read and onStart does
    // not run again.
    if (_startupDone) Render(0, 0);
    _complete = false;
    _lastLoop = 0;
    _completedLoops = 0;
}

void TweenCore::Abandon() {
    if (!_active) return;
    _active = false;
    OnEnded();
}

}  // namespace nk
