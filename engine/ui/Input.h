#pragma once
#include "engine/core/Math.h"

namespace nk {

// The pointer (mouse or touch, button 0 only) and the keyboard joystick as game code reads them
// during a frame.
class Input {
public:
    static bool GetMouseButtonDown(int button = 0);  // a press began this frame
    static bool GetMouseButton(int button = 0);      // held
    static bool GetMouseButtonUp(int button = 0);    // released this frame
    static Vector2 MousePosition();                  // screen pixels, origin at the lower left
    // Arrow keys or WASD in the window, or the driver's joystick command; each axis in -1..1.
    static Vector2 JoystickDirection();
};

}  // namespace nk
