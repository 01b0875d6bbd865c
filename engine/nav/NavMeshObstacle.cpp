#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace nk {

NavMeshObstacle& NavMeshObstacle::AddBox(GameObject& object, Vector2 size, Vector2 center) {
    auto& obstacle = object.AddComponent<NavMeshObstacle>();
    obstacle.SetShape(Shape::Box);
    obstacle.SetSize(size);
    obstacle.SetCenter(center);
    return obstacle;
}

bool NavMeshObstacle::IsCarving() const {
    return IsActiveAndEnabled() && !gameObject().IsDestroyPending();
}

std::vector<Vector2> NavMeshObstacle::WorldPolygon() const {
    Vector2 h = _size * 0.5f;
    const Vector2 local[4] = {_center + Vector2{-h.x, -h.y}, _center + Vector2{h.x, -h.y},
                              _center + Vector2{h.x, h.y}, _center + Vector2{-h.x, h.y}};
    std::vector<Vector2> out;
    for (Vector2 p : local) out.push_back(transform().TransformPoint(Vector3{p, 0}).XY());
    return out;
}

Vector2 NavMeshObstacle::WorldCenter() const {
    return transform().TransformPoint(Vector3{_center, 0}).XY();
}

float NavMeshObstacle::WorldRadius() const {
    Vector2 s = transform().LossyScale();
    return _radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

}  // namespace nk
