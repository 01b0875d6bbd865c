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
    RoutineWait wait = RoutineWait::Ready;
    int64_t dueMicros = 0;
    // The frame (NextFrame) or fixed step (NextFixedStep) the wait began in: it resumes in a later one.
    int64_t waitMark = 0;
    // An Until wait's predicate. It lives here, not in the awaiter, and goes when the wait ends.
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

    // co_await of a nested routine: start it on the same host and wait until it is done. Holds
    // nothing that needs destroying (the child's handle goes into the parent's state).
    struct NestedAwaiter {
        Routine* routine;
        bool await_ready();
        void await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{this}; }

private:
    Handle _handle;
};

// Awaitables. Each sets the routine's wait and suspends. They own nothing: what a wait needs
// is kept in the routine's state.
struct WaitAwaiter {
    RoutineWait wait;
    double seconds = 0;
    // An Until wait checks its predicate (in the running routine's state) first.
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle) const;
    void await_resume() const {}
};
static_assert(std::is_trivially_destructible_v<WaitAwaiter>);
static_assert(std::is_trivially_destructible_v<Routine::NestedAwaiter>);

inline WaitAwaiter WaitForSeconds(double seconds) { return {RoutineWait::GameTime, seconds}; }
inline WaitAwaiter WaitForSecondsRealtime(double seconds) { return {RoutineWait::RealTime, seconds}; }
// Resumes in the next frame's routine phase, never the frame it is awaited in.
inline WaitAwaiter NextFrame() { return {RoutineWait::NextFrame, 0}; }
// Resumes after the next fixed step that begins after the await.
inline WaitAwaiter NextFixedStep() { return {RoutineWait::NextFixedStep, 0}; }

namespace detail {
// Moves the predicate into the running routine's state; throws outside a routine.
WaitAwaiter AwaitUntil(std::function<bool()> predicate);

// GCC 12 destroys a lambda written inside a co_await expression twice (it keeps a bitwise copy),
// so a predicate made there may capture only pointers and plain values. One that holds a Ref, a
// string or a shared_ptr is made first and passed by name, which is safe:
//     auto gone = [target, label] { return !target; };
//     co_await WaitUntil(gone);
template <typename F>
constexpr bool kSafePredicate =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>;
}  // namespace detail

// Await where it is made: co_await WaitUntil(...). The predicate is copied into the routine.
template <typename F>
WaitAwaiter WaitUntil(F&& predicate) {
    static_assert(detail::kSafePredicate<F>,
                  "a predicate holding a Ref, string or shared_ptr must be named first (see the note above)");
    return detail::AwaitUntil(std::function<bool()>(std::forward<F>(predicate)));
}
template <typename F>
WaitAwaiter WaitWhile(F&& predicate) {
    static_assert(detail::kSafePredicate<F>,
                  "a predicate holding a Ref, string or shared_ptr must be named first (see the note above)");
    return detail::AwaitUntil([p = std::forward<F>(predicate)]() mutable { return !p(); });
}
// Until a started routine ends.
WaitAwaiter WaitFor(RoutineHandle handle);
// Until an asynchronous operation (a scene load) is done.
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);

}  // namespace nk
