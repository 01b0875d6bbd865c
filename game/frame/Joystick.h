#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace nk {

// The on-screen joystick: while pressed, the direction from its centre to the finger, scaled by
// its radius (half its width) and held within the unit circle; zero when released.
class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    Vector2 Direction() const { return _direction; }
    // Holds the stick at a direction (scripted input), clamped to the unit circle.
    void SetDirection(Vector2 direction);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override { _direction = {}; }

private:
    void Follow(Vector2 screenPoint);
    Vector2 _direction;
};

}  // namespace nk
