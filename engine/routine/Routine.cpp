/*
 * Joins the co_await forms to the scheduler. An awaiter notes in the routine's state what it waits
 * for, and the scheduler files the state by that note once the coroutine has suspended. Predicates
 * are tested at the await itself, so a condition that already holds costs no suspension. This
 * depends on RoutineScheduler::Running() naming the routine whose body is executing.
 */
#include "engine/routine/Routine.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace nk {

RoutineState::~RoutineState() { DestroyFrame(); }

void RoutineState::DestroyFrame() {
    if (handle) {
        auto h = handle;
        // Cleared before the destroy: destructors of the frame's locals may lead back here and
        // must find no frame to destroy again.
        handle = {};
        h.destroy();
    }
}

void RoutineHandle::Stop() {
    if (_state && !_state->done && !_state->stopped) {
        if (auto* engine = Engine::CurrentOrNull())
            if (auto* scheduler = engine->FindLocal<RoutineScheduler>()) scheduler->Stop(_state);
    }
}

// Called while the exception is being handled, so the bare throw below recovers its type. On
// return the coroutine reaches its final suspension and the scheduler ends it as a finished
// routine.
void Routine::promise_type::unhandled_exception() {
    std::string where = "routine";
    if (state && state->host) where = state->host->gameObject().Path();
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(Str("exception in routine on ", where, ": ", e.what()));
    } catch (...) {
        Log::Error(Str("exception in routine on ", where));
    }
    Log::CountComponentError();
}

bool Routine::NestedAwaiter::await_ready() {
    RoutineState* parent = RoutineScheduler::Running();
    if (!parent || !parent->host) {
        Routine discarded = std::move(*routine);  // never run; the temporary keeps no frame
        return true;
    }
    // The child runs here up to its first wait. One without waits is already done, and the parent
    // goes on without suspending.
    RoutineHandle child = parent->host->StartCoroutine(std::move(*routine));
    if (child.IsDone()) return true;
    parent->until = [child = std::move(child)] { return child.IsDone(); };
    return false;
}

void Routine::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    // The predicate was stored by await_ready; the kind set here sends the parent to the
    // scheduler's Until list.
    parent.promise().state->wait = RoutineWait::Until;
}

bool WaitAwaiter::await_ready() const {
    // Timed and frame waits suspend even for zero seconds.
    if (wait != RoutineWait::Until) return false;
    RoutineState* state = RoutineScheduler::Running();
    if (!state || !state->until) return true;
    // Out of the state while it runs: the predicate may stop its own routine.
    auto predicate = std::move(state->until);
    state->until = nullptr;
    if (predicate()) return true;
    state->until = std::move(predicate);
    return false;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle) const {
    auto* state = handle.promise().state;
    state->wait = wait;
    if (wait == RoutineWait::GameTime || wait == RoutineWait::RealTime) {
        auto& engine = Engine::Current();
        int64_t now = wait == RoutineWait::GameTime ? engine.TimeMicros() : engine.UnscaledTimeMicros();
        // A huge or infinite wait saturates far in the future: it means never.
        state->dueMicros = now + SecondsToMicros(seconds);
    }
}

namespace detail {
WaitAwaiter AwaitUntil(std::function<bool()> predicate) {
    RoutineState* state = RoutineScheduler::Running();
    if (!state) throw std::logic_error("a wait predicate is awaited outside a routine");
    // A routine has one predicate slot, so making a second predicate wait before awaiting the
    // first would replace it.
    state->until = std::move(predicate);
    return {RoutineWait::Until, 0};
}
}  // namespace detail

WaitAwaiter WaitFor(RoutineHandle handle) {
    // An empty handle counts as done, so waiting for it ends at once.
    return detail::AwaitUntil([h = std::move(handle)] { return h.IsDone(); });
}

WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return detail::AwaitUntil([op = std::move(operation)] { return !op || op->IsDone(); });
}

}  // namespace nk
