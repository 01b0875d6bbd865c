#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace nk {

class GameObject;

// What a pointer handler is told about the pointer: where it is, where the press began, what was
// pressed and what is being dragged. Positions are screen pixels, origin at the lower left.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;  // since the last event
    Vector2 pressPosition;
    Ref<GameObject> pointerPress;  // the object that takes the click
    Ref<GameObject> pointerDrag;   // the object being dragged
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    int button = 0;
};

}  // namespace nk
