/*
 * Turns pointer positions into a steering direction. Press and drag both go through Follow, which
 * measures the point against the rectangle and leaves the clamping to SetDirection; release sets
 * the direction back to zero.
 */
#include "game/frame/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace nk {

void Joystick::SetDirection(Vector2 direction) {
    _direction = direction.Length() > 1 ? direction.Normalized() : direction;
}

void Joystick::Follow(Vector2 screenPoint) {
    auto* rect = gameObject().GetComponent<RectTransform>();
    Vector2 local;
    if (!rect || !rect->ScreenPointToLocal(screenPoint, local)) return;
    const Rect area = rect->GetRect();
    const float radius = area.Size().x / 2;
    // A rectangle without width would divide by zero below, so the last direction is kept.
    if (radius <= 0) return;
    // The local point is relative to the pivot; the stick's centre is the rectangle's.
    const Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
    // With a width of 200 the radius is 100: a point 50 right of the centre gives (0.5, 0), one
    // 300 right is clamped to (1, 0).
    SetDirection((local - centre) / radius);
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    Follow(eventData.position);
}
void Joystick::OnDrag(PointerEventData& eventData) {
    Follow(eventData.position);
}
void Joystick::OnPointerUp(PointerEventData&) {
    _direction = {};
}

}  // namespace nk
