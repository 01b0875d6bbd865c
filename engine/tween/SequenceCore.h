#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace nk {

// A timeline of tweens and callbacks played as one tween. Children keep their own delay, ease
// and (finite) loops; an endless child plays once inside a sequence. Callbacks fire when the
// timeline passes their time going forward.
class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // The end of the timeline so far.
    int64_t EndMicros() const { return durationMicros; }
    // Adds a tween starting at the given time; false when it cannot join (already running,
    // already in a sequence, or this sequence has started).
    bool Insert(int64_t atMicros, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(durationMicros, tween); }
    // Starts at the same time as the last tween appended or inserted.
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(_lastStart, tween); }
    bool AppendInterval(int64_t micros);
    bool PrependInterval(int64_t micros);
    bool InsertCallback(int64_t atMicros, std::function<void()> callback);
    bool AppendCallback(std::function<void()> callback) { return InsertCallback(durationMicros, std::move(callback)); }
    size_t ChildCount() const { return _children.size(); }

protected:
    void Render(int64_t cycleMicros, int loopIndex) override;
    void OnLoopRestart() override;
    void OnEnded() override;

private:
    struct Child {
        int64_t start;
        std::shared_ptr<TweenCore> tween;
    };
    struct Callback {
        int64_t at;
        std::function<void()> fn;
    };
    bool CanEdit() const;
    static int64_t SpanOf(const TweenCore& tween);

    std::vector<Child> _children;
    std::vector<Callback> _callbacks;
    int64_t _lastStart = 0;
    int64_t _lastTime = -1;  // -1: before the start, so callbacks at 0 fire
};

}  // namespace nk
