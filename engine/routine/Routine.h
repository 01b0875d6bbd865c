#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

namespace nk {

class Component;
class Routine;
struct AsyncOperation;

enum class RoutineWait { Ready, GameTime, RealTime, NextFrame, NextFixedStep, Until };

// The running state of one routine, shared by its handle and the scheduler.
struct RoutineState {
    std::coroutine_handle<> handle;
    Ref<Component> host;
    Component* hostRaw = nullptr;
    RoutineWait wait = RoutineWait::Ready;
    int64_t dueMicros = 0;
    std::function<bool()> until;
    bool done = false;
    bool stopped = false;
    bool running = false;
    uint64_t sequence = 0;
    ~RoutineState();
    void DestroyFrame();
};

// Stops or watches a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}
    bool IsDone() const { return !_state || _state->done || _state->stopped; }
    void Stop();
    bool Valid() const { return static_cast<bool>(_state); }
    const std::shared_ptr<RoutineState>& State() const { return _state; }

private:
    std::shared_ptr<RoutineState> _state;
};

// A timed routine: a C++20 coroutine started with Component::StartCoroutine. It runs at once up to
// its first wait, then resumes in the engine's routine phase. co_await another Routine runs it
// nested and waits for its end.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // resumed-by-scheduler parent waiting on us (unused)
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }
    Handle Release() { return std::exchange(_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(_handle); }

    // co_await of a nested routine: start it on the same host and wait until it is done.
    struct NestedAwaiter {
        Routine* routine;
        RoutineHandle child;
        bool await_ready();
        void await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{this, {}}; }

private:
    Handle _handle;
};

// Awaitables. Each sets the routine's wait and suspends.
struct WaitAwaiter {
    RoutineWait wait;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const { return wait == RoutineWait::Until && until && until(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle);
    void await_resume() const {}
};

inline WaitAwaiter WaitForSeconds(double seconds) { return {RoutineWait::GameTime, seconds, {}}; }
inline WaitAwaiter WaitForSecondsRealtime(double seconds) { return {RoutineWait::RealTime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {RoutineWait::NextFrame, 0, {}}; }
inline WaitAwaiter NextFixedStep() { return {RoutineWait::NextFixedStep, 0, {}}; }
// GCC 12 destroys a lambda made inside a co_await expression twice, so a predicate may capture
// only pointers and plain values; keep owned state in the routine's own locals.
template <typename F>
WaitAwaiter WaitUntil(F predicate) {
    static_assert(std::is_trivially_destructible_v<F>,
                  "a wait predicate may capture only pointers and plain values (see the note above)");
    return {RoutineWait::Until, 0, std::function<bool()>(std::move(predicate))};
}
template <typename F>
WaitAwaiter WaitWhile(F predicate) {
    return WaitUntil([predicate] { return !predicate(); });
}
inline WaitAwaiter WaitFor(RoutineHandle handle) {
    return {RoutineWait::Until, 0, [h = std::move(handle)] { return h.IsDone(); }};
}
// Until an asynchronous operation (a scene load) is done.
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);

}  // namespace nk
