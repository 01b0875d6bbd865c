#pragma once
#include "engine/core/Event.h"

namespace nk {

// Whether the app has the player's attention: the window's focus, always true headless.
// Changed is raised with the new state when it flips.
class AppFocus {
public:
    static bool HasFocus();
    static void Set(bool focused);
    static const Event<bool>& Changed();
};

}  // namespace nk
