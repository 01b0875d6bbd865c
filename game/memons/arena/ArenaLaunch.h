#pragma once
#include <string>

namespace nk {

class Engine;

// An arena fight started from the command line: `--arena` starts it as the menu would (the team
// and stock from the save); `--place` then places the saved combat team on the first open places
// in team order and presses start, as a player would. The record is the night's (`--record`).
struct ArenaLaunch {
    bool arena = false;
    bool place = false;

    bool Any() const { return arena || place; }
    // After the boot; false with a message when the options do not go together.
    bool Install(Engine& engine, bool nightAsked, std::string& error) const;

    // Places the saved team and presses start in the arena that is loaded; false when there is no
    // arena or the start is refused.
    static bool PlaceAndStart();
};

}  // namespace nk
