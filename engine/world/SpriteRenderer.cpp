/*
 * Works out the sprite's size in the world and tests points against it.
 */
#include "engine/world/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace nk {

Vector2 SpriteRenderer::WorldSize() const {
    Vector2 scale = transform().LossyScale();
    // A negative scale mirrors the sprite, but its size must stay positive for Contains to work.
    return {_size.x * std::fabs(scale.x), _size.y * std::fabs(scale.y)};
}

bool SpriteRenderer::Contains(Vector2 worldPoint) const {
    Vector2 half = WorldSize() * 0.5f;
    Vector2 d = worldPoint - transform().Position().XY();
    return std::fabs(d.x) <= half.x && std::fabs(d.y) <= half.y;
}

}  // namespace nk
