#include "game/frame/InputService.h"

namespace nk {

Vector2 InputService::Direction() const {
    Joystick* joystick = _joystick.Get();
    return joystick ? joystick->Direction() : Vector2{};
}

}  // namespace nk
