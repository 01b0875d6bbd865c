/*
 * Runs a callback after a real-time delay by starting a coroutine on the given component. The
 * coroutine owns its copy of the action and skips an empty one.
 */
#include "game/frame/ComponentExtensions.h"

#include "engine/core/Component.h"

namespace nk {
namespace {
Routine DelayThenCall(std::function<void()> action, float delay) {
    auto wait = WaitForSecondsRealtime(delay);  // named: GCC 12 destroys co_await temporaries twice
    co_await wait;
    if (action) action();
}
}  // namespace

RoutineHandle ComponentExtensions::InvokeDelay(Component& component, std::function<void()> action,
                                               float delay) {
    return component.StartCoroutine(DelayThenCall(std::move(action), delay));
}

}  // namespace nk
