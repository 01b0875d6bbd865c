/*
 * Puts the circle in world space, reading the transform anew on each call.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace nk {

Shape2D CircleCollider2D::WorldShape() const {
    const Transform& t = transform();
    Vector2 scale = t.LossyScale();
    // A mirrored scale still counts by size: (-3, 2) gives 3.
    float k = std::max(std::fabs(scale.x), std::fabs(scale.y));
    return Shape2D::Circle(t.TransformPoint(Vector3{Offset(), 0}).XY(), _radius * k);
}

}  // namespace nk
