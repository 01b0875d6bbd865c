#pragma once
#include <string>

#include "engine/core/Math.h"

namespace nk {

class GameObject;
class Text;
class Image;

// Where a stand-in HUD piece of the night sits: small, at an edge of the screen, so that the
// house stays in view while the real piece is not built. Sizes and offsets in the canvas's
// 1080 x 1920 reference units; the piece's pivot is its anchor.
struct HudPlace {
    Vector2 anchor;
    Vector2 offset;
    Vector2 size;
    std::string caption;  // what the piece shows instead of its template path
    std::string icon;     // a sprite name shown at its left; empty for none
};

class HudStandIn {
public:
    // Re-lays a stand-in built by PlaceholderWindow::Build: the place, a short caption, an icon,
    // and its close button shrunk into the corner.
    static void Fit(GameObject& root, const HudPlace& place);
    static nk::Text* Caption(GameObject& root);
    static Image* Icon(GameObject& root);
    // "m:ss" for a count of whole seconds (0:00 at zero or below).
    static std::string Clock(int seconds);
};

}  // namespace nk
