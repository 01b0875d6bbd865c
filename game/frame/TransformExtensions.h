#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace nk {

class GameObject;
class RectTransform;
class Transform;

// Turns an object about the screen axis so that its up direction (or the given eye vector) faces a target.
class TransformExtensions {
public:
    static void LookAt2D(Transform& me, Vector2 target, std::optional<Vector2> eye = std::nullopt);
    static void LookAt2D(Transform& me, const Transform& target, std::optional<Vector2> eye = std::nullopt);
    static void LookAt2D(Transform& me, const GameObject& target, std::optional<Vector2> eye = std::nullopt);
    // A UI element turning toward a point in screen space.
    static void LookAt2D(RectTransform& me, Vector2 target, std::optional<Vector2> eye = std::nullopt);
};

}  // namespace nk
