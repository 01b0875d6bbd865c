/*
 * Rotates an object by the signed angle between its facing direction and the direction to a
 * target; the other overloads only extract a position or transform and forward to the first.
 */
#include "game/frame/TransformExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace nk {

void TransformExtensions::LookAt2D(Transform& me, Vector2 target, std::optional<Vector2> eye) {
    const float rotation = me.Rotation() * kDeg2Rad;
    // The object's up axis in world space: (0, 1) at rotation 0, (-1, 0) at 90 degrees.
    const Vector2 u = eye ? *eye : Vector2{-std::sin(rotation), std::cos(rotation)};
    const Vector2 d = target - me.Position().XY();
    const double lengths = static_cast<double>(u.Length()) * d.Length();
    double angle = 0;
    // A target at the object's own position has no direction, so the angle stays 0.
    if (lengths >= 1e-15) {
        // Rounding can push the cosine just past 1, where acos gives NaN.
        double cosine = std::clamp(static_cast<double>(Vector2::Dot(u, d)) / lengths, -1.0, 1.0);
        angle = std::acos(cosine) * 180.0 / 3.14159265358979323846;
    }
    if (std::abs(angle) < 0.001) return;
    // acos yields no sign, the cross product does: from (0, 1) to (1, 0) it is -1, so the rotation
    // drops by 90.
    const float cross = u.x * d.y - u.y * d.x;
    me.SetRotation(me.Rotation() + static_cast<float>(cross >= 0 ? angle : -angle));
}

void TransformExtensions::LookAt2D(Transform& me, const Transform& target, std::optional<Vector2> eye) {
    LookAt2D(me, target.Position().XY(), eye);
}

void TransformExtensions::LookAt2D(Transform& me, const GameObject& target, std::optional<Vector2> eye) {
    LookAt2D(me, target.transform().Position().XY(), eye);
}

void TransformExtensions::LookAt2D(RectTransform& me, Vector2 target, std::optional<Vector2> eye) {
    LookAt2D(me.transform(), target, eye);
}

}  // namespace nk
