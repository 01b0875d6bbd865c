/*
 * Chooses the main camera and converts between screen pixels and world units. Both conversions
 * measure from the screen centre, which stands for the transform's position, and share one scale,
 * so each undoes the other.
 */
#include "engine/world/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace nk {

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (auto* camera : GameObject::FindObjectsOfType<Camera>()) {
        if (!camera->Enabled()) continue;
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        // Only remembered, not returned, because a tagged camera may still follow.
        if (!first) first = camera;
    }
    return first;
}

float Camera::Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

Vector2 Camera::ViewSize() const { return {_size * 2 * Aspect(), _size * 2}; }

// With size 5 on a screen 1920 pixels high, 1920 / 10 gives 192.
float Camera::PixelsPerUnit() const { return static_cast<float>(Screen::Height()) / (_size * 2); }

Vector2 Camera::ScreenToWorld(Vector2 screenPoint) const {
    Vector2 centre = Screen::Size() * 0.5f;
    return transform().Position().XY() + (screenPoint - centre) / PixelsPerUnit();
}

Vector2 Camera::WorldToScreen(Vector2 worldPoint) const {
    Vector2 centre = Screen::Size() * 0.5f;
    return centre + (worldPoint - transform().Position().XY()) * PixelsPerUnit();
}

}  // namespace nk
