#pragma once
#include "engine/core/Math.h"

namespace nk {

class GameObject;

// One object under a screen point: a UI graphic, or a world object found through the camera.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    bool isUI = false;
    Vector2 screenPosition;
    Vector2 worldPosition;  // the camera's world point (world hits)
    int depth = 0;          // 0 is the front-most
    bool interactable = true;  // false under a canvas group that is not interactable or is fading
};

}  // namespace nk
