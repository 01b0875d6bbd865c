#pragma once
#include "engine/core/Math.h"

namespace nk {

class Collider2D;

// One collider met by a ray: where and how far along it.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    float distance = 0;
};

}  // namespace nk
