#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Owner.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Easing.h"

namespace nk {

enum class LoopType { Restart, Yoyo, Incremental };

// The running state of one tween or sequence. Game code holds it through the Tween handle; the
// tween manager of the engine advances the top-level ones once a frame.
//
// Time is kept in integer microseconds. Position 0 is the end of the delay; a cycle lasts
// DurationMicros and runs Loops times (-1: endlessly). Start values are read when the tween first
// reaches position 0, so a tween appended after another starts from where that one ends.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    int64_t durationMicros = 0;
    int64_t delayMicros = 0;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::kDefaultOvershoot;
    float period = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    bool nested = false;  // owned by a sequence, not advanced by the manager
    std::shared_ptr<ObjectHandle> target;  // the tween dies with it (silently)
    std::shared_ptr<ObjectHandle> link;    // a second object it dies with (SetLink)

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    bool Active() const { return _active; }
    bool Playing() const { return _active && _playing; }
    bool IsComplete() const { return _complete; }
    bool StartupDone() const { return _startupDone; }
    bool TargetAlive() const { return (!target || target->alive) && (!link || link->alive); }
    int64_t ElapsedMicros() const { return _elapsedMicros; }
    int CompletedLoops() const { return _completedLoops; }
    // One cycle's duration times the loops; -1 when endless.
    int64_t FullDurationMicros() const;

    // Advances a top-level tween by a frame's time.
    void Advance(int64_t dtMicros);
    // Places the tween at a position after its delay; used by sequences and by Complete.
    void GotoPosition(int64_t positionMicros);
    void SetPlaying(bool playing) { _playing = playing; }
    void Kill(bool complete);
    void Complete();
    // Back to position 0 so that a sequence's next loop plays the tween again.
    void Rewind();
    // Ends the tween without any callback (its target is gone, or the engine shuts down).
    void Abandon();

protected:
    // Reads the start values.
    virtual void Startup() {}
    // Applies the cycle time (already mirrored for a yoyo's way back) of cycle loopIndex.
    virtual void Render(int64_t cycleMicros, int loopIndex) = 0;
    // A restart loop begins again (sequences rewind their children).
    virtual void OnLoopRestart() {}
    // The tween stopped for good, however it ended.
    virtual void OnEnded() {}

    static void Call(const std::function<void()>& fn);

public:
    // A callback that does nothing once its owner is gone.
    static std::function<void()> Owned(Owner owner, std::function<void()> fn);

private:
    void End();

    bool _active = true;
    bool _playing = true;
    bool _startupDone = false;
    bool _complete = false;
    int64_t _elapsedMicros = 0;
    int _completedLoops = 0;
    int _lastLoop = 0;
};

}  // namespace nk
