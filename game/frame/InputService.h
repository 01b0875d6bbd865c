#pragma once
#include "engine/core/Ref.h"
#include "game/frame/IInputService.h"
#include "game/frame/Joystick.h"

namespace nk {

class InputService final : public IInputService {
public:
    Vector2 Direction() const override;
    void RegisterJoystick(Joystick* joystick) override { _joystick = Ref<Joystick>(joystick); }

private:
    // Weak: the joystick belongs to its scene.
    Ref<Joystick> _joystick;
};

}  // namespace nk
