/*
 * Builds the collider's world-space box from its local size, offset and transform.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace nk {

Shape2D BoxCollider2D::WorldShape() const {
    const Transform& t = transform();
    Vector2 scale = t.LossyScale();
    // Half extents stay non-negative even when a mirrored transform has negative scale.
    Vector2 half{_size.x * 0.5f * std::fabs(scale.x), _size.y * 0.5f * std::fabs(scale.y)};
    return Shape2D::Box(t.TransformPoint(Vector3{Offset(), 0}).XY(), half, t.Rotation());
}

}  // namespace nk
