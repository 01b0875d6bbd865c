/*
 * Keeps one focus flag for the whole process, true until told otherwise, and raises the event only
 * when Set flips it.
 */
#include "engine/ui/AppFocus.h"

namespace nk {
namespace {
bool g_focused = true;
Event<bool>& ChangedEvent() {
    static Event<bool> event;
    return event;
}
}  // namespace

bool AppFocus::HasFocus() { return g_focused; }

void AppFocus::Set(bool focused) {
    if (focused == g_focused) return;
    g_focused = focused;
    ChangedEvent().Raise(focused);
}

const Event<bool>& AppFocus::Changed() { return ChangedEvent(); }

}  // namespace nk
