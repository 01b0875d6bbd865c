#pragma once
#include <string>

namespace nk {

class Engine;

// The memon factory opened from the command line (`--memon-factory`), as the menu's button opens
// it: once the menu is loaded, the window opens over it and the new-memon badge is cleared.
struct FactoryLaunch {
    bool factory = false;

    // After the boot; false with a message when the options do not go together.
    bool Install(Engine& engine, bool otherModeAsked, std::string& error) const;
};

}  // namespace nk
