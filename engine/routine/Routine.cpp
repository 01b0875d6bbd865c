#include "engine/routine/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace nk {

RoutineState::~RoutineState() { DestroyFrame(); }

void RoutineState::DestroyFrame() {
    if (handle) {
        auto h = handle;
        handle = {};
        h.destroy();
    }
}

void RoutineHandle::Stop() {
    if (_state && !_state->done && !_state->stopped) {
        if (auto* engine = Engine::CurrentOrNull()) engine->Routines().Stop(_state);
    }
}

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
    if (!parent || !parent->host) return true;
    child = parent->host->StartCoroutine(std::move(*routine));
    return child.IsDone();
}

void Routine::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto* state = parent.promise().state;
    state->wait = RoutineWait::Until;
    state->until = [c = child] { return c.IsDone(); };
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle) {
    auto* state = handle.promise().state;
    state->wait = wait;
    state->until = until;
    if (wait == RoutineWait::GameTime || wait == RoutineWait::RealTime) {
        auto& engine = Engine::Current();
        int64_t now = wait == RoutineWait::GameTime ? engine.TimeMicros() : engine.UnscaledTimeMicros();
        state->dueMicros = now + static_cast<int64_t>(seconds * 1e6 + 0.5);
    }
}

WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return {RoutineWait::Until, 0, [op = std::move(operation)] { return !op || op->IsDone(); }};
}

}  // namespace nk
