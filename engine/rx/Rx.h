#pragma once
#include <cstdint>

#include "engine/rx/Observable.h"

namespace nk {

enum class TimeKind { Game, Real };

// Streams driven by the current engine's clocks.
class Rx {
public:
    // One value (0) after the delay.
    static Observable<int64_t> Timer(double seconds, TimeKind kind = TimeKind::Game);
    // Values 0, 1, 2, ... one period apart; the first one period after subscribing.
    static Observable<int64_t> Interval(double periodSeconds, TimeKind kind = TimeKind::Game);
    // Every frame (the frame count), in the frame's reactive phase.
    static Observable<int64_t> EveryUpdate();
    // Every fixed step.
    static Observable<int64_t> EveryFixedUpdate();
    // Runs the action next frame unless its owner is gone by then.
    static void NextFrame(Owner owner, std::function<void()> action);
};

}  // namespace nk
