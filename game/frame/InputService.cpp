#include "game/frame/InputService.h"

#include "engine/ui/EventSystem.h"

namespace nk {

Vector2 InputService::Direction() const {
    Joystick* joystick = _joystick.Get();
    if (!joystick) return Vector2{};
    // The on-screen stick when it is held; else the keys (arrows, WASD) or the driver's joystick.
    const Vector2 stick = joystick->Direction();
    if (stick.x != 0 || stick.y != 0) return stick;
    EventSystem* events = EventSystem::CurrentOrNull();
    if (!events) return stick;
    const Vector2 keys = events->JoystickDirection();
    return keys.Length() > 1 ? keys.Normalized() : keys;
}

}  // namespace nk
