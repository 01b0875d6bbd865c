/*
 * Builds streams over the current engine's timers and frame events. The engine and the start time
 * are looked up inside the subscribe function, so a stream can be built early and subscribed to
 * later, and two subscriptions run on separate schedules. The two helpers take the same kind so
 * that a due time read from one clock goes to the queue that runs on that clock.
 */
#include "engine/rx/Rx.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace nk {
namespace {
TimerQueue& Queue(Engine& engine, TimeKind kind) {
    return kind == TimeKind::Game ? engine.GameTimers() : engine.RealTimers();
}
int64_t Now(Engine& engine, TimeKind kind) {
    return kind == TimeKind::Game ? engine.TimeMicros() : engine.UnscaledTimeMicros();
}
}  // namespace

Observable<int64_t> Rx::Timer(double seconds, TimeKind kind) {
    return Observable<int64_t>([seconds, kind](Observable<int64_t>::Observer observer) {
        auto& engine = Engine::Current();
        // Unowned: the subscription ends it, and its observer belongs to whoever holds that.
        const int64_t due = Now(engine, kind) + SecondsToMicros(seconds);
        auto entry = Queue(engine, kind).Schedule(Owner::Unowned(), due,
                                                  [observer = std::move(observer)] { observer(0); });
        // Disposing only flags the entry as cancelled; it is not taken out of the queue here.
        return Subscription([entry] { entry->cancelled = true; });
    });
}

Observable<int64_t> Rx::Interval(double periodSeconds, TimeKind kind) {
    return Observable<int64_t>([periodSeconds, kind](Observable<int64_t>::Observer observer) {
        auto& engine = Engine::Current();
        // At least one microsecond, so a zero or negative period still moves the due time forward.
        int64_t period = std::max<int64_t>(1, SecondsToMicros(periodSeconds));
        // Held through a pointer because the timer callback is a const lambda; a new subscription
        // starts again at 0.
        auto count = std::make_shared<int64_t>(0);
        auto entry = Queue(engine, kind).Schedule(
            Owner::Unowned(), Now(engine, kind) + period,
            [observer = std::move(observer), count] { observer((*count)++); }, period);
        return Subscription([entry] { entry->cancelled = true; });
    });
}

Observable<int64_t> Rx::EveryUpdate() {
    return Observable<int64_t>([](Observable<int64_t>::Observer observer) {
        return Engine::Current().EveryUpdate.Subscribe([observer = std::move(observer)](int64_t f) { observer(f); });
    });
}

Observable<int64_t> Rx::EveryFixedUpdate() {
    return Observable<int64_t>([](Observable<int64_t>::Observer observer) {
        return Engine::Current().EveryFixedUpdate.Subscribe(
            [observer = std::move(observer)](int64_t f) { observer(f); });
    });
}

void Rx::NextFrame(Owner owner, std::function<void()> action) {
    Engine::Current().NextFrame(std::move(owner), std::move(action));
}

}  // namespace nk
