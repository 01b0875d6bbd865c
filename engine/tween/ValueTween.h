/*
 * Blends a float, vector or colour from the value its getter returns at start-up to an end value,
 * writing each step through its setter. Startup settles both ends and then calls the started hook,
 * so it has to run before Render, which turns cycle time into an eased fraction between those
 * ends. OnEnded calls the other hook.
 */
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace nk {

namespace detail {
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float TweenAdd(float a, float b, float k) { return a + b * k; }
inline Vector2 TweenAdd(Vector2 a, Vector2 b, float k) { return a + b * k; }
inline Vector3 TweenAdd(Vector3 a, Vector3 b, float k) { return a + b * k; }
inline Color TweenAdd(Color a, Color b, float k) { return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k, a.a + b.a * k}; }
inline float TweenSub(float a, float b) { return a - b; }
inline Vector2 TweenSub(Vector2 a, Vector2 b) { return a - b; }
inline Vector3 TweenSub(Vector3 a, Vector3 b) { return a - b; }
inline Color TweenSub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
}  // namespace detail

// A tween of one value through a getter and a setter: from the value read at start-up to End.
template <typename T>
class ValueTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Adjusts the end value once the start is known (the shortest way round for rotations).
    using EndFixer = std::function<T(T start, T end)>;

    ValueTween(Getter getter, Setter setter, T end, int64_t durationMicros)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {
        this->durationMicros = durationMicros;
    }

    void SetEndFixer(EndFixer fixer) { _fixer = std::move(fixer); }
    // Called when the tween starts, and once when it ends however it ends (fades mark their
    // group busy).
    void SetLifeHooks(std::function<void()> started, std::function<void()> ended) {
        _started = std::move(started);
        _ended = std::move(ended);
    }
    T StartValue() const { return _start; }
    T EndValue() const { return _end; }

protected:
    void Startup() override {
        _start = _getter();
        // Runs after the getter because the corrected end depends on the start, and before the
        // hook so that the hook sees final values.
        if (_fixer) _end = _fixer(_start, _end);
        if (_started) _started();
    }

    void Render(int64_t cycleMicros, int loopIndex) override {
        // The setter reaches into the target, so nothing is written once that is gone.
        if (!TargetAlive()) return;
        // Divided as doubles because a float cannot hold large microsecond counts exactly. A zero
        // duration lands straight on the end instead of dividing by zero.
        float fraction = durationMicros > 0 ? static_cast<float>(static_cast<double>(cycleMicros) /
                                                                 static_cast<double>(durationMicros))
                                            : 1.0f;
        float eased = Easing::Evaluate(ease, fraction, overshoot, period);
        T from = _start, to = _end;
        // Each incremental loop carries on where the last one stopped: with start 2, end 5 and
        // loopIndex 2, the change is 3 and this cycle runs from 8 to 11.
        if (loopType == LoopType::Incremental && loopIndex > 0) {
            T change = detail::TweenSub(_end, _start);
            from = detail::TweenAdd(_start, change, static_cast<float>(loopIndex));
            to = detail::TweenAdd(_end, change, static_cast<float>(loopIndex));
        }
        _setter(detail::TweenLerp(from, to, eased));
    }

    void OnEnded() override {
        // Dropped after the call, so a later OnEnded does not call it again.
        if (_ended) _ended();
        _ended = nullptr;
    }

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end;
    EndFixer _fixer;
    std::function<void()> _started, _ended;
};

}  // namespace nk
