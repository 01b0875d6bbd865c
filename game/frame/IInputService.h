#pragma once
#include "engine/core/Math.h"

namespace nk {

class Joystick;

// Hands the on-screen joystick's direction to the character being steered.
class IInputService {
public:
    virtual ~IInputService() = default;
    // Zero when no joystick is registered or the registered one is gone; while one is, the
    // keyboard (arrows, WASD) and the driver's joystick steer when the stick itself is not held.
    virtual Vector2 Direction() const = 0;
    virtual void RegisterJoystick(Joystick* joystick) = 0;
};

}  // namespace nk
