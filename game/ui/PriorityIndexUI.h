#pragma once

namespace nk {

// The UI layers of a scene, drawn in number order (4 on top).
enum class PriorityIndexUI {
    Started = 1,                // the HUD of a running night
    FlyingGift = 2,             // flying gifts and paid-booster buttons
    AppearingOccasionally = 3,  // windows over the match
    EndUI = 4,                  // end-of-night and end-of-combat windows
};

}  // namespace nk
