/*
 * Registers an obstacle with the navigation system and works out its footprint in world space from
 * size, centre, radius and transform. The surface reads these values when it collects its build
 * input, so setters here change no mesh by themselves.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavigationSystem.h"

namespace nk {

NavMeshObstacle& NavMeshObstacle::AddBox(GameObject& object, Vector2 size, Vector2 center) {
    auto& obstacle = object.AddComponent<NavMeshObstacle>();
    obstacle.SetShape(Shape::Box);
    obstacle.SetSize(size);
    obstacle.SetCenter(center);
    return obstacle;
}

// Known to the navigation from its first activation to its end, enabled or not: a door is
// part of the mesh either way.
void NavMeshObstacle::Awake() {
    NavigationSystem::Current().Add(this);
}

// FindCurrent instead of Current, because the navigation system may already be gone when the
// object ends.
void NavMeshObstacle::OnDestroy() {
    if (auto* nav = NavigationSystem::FindCurrent()) nav->Remove(this);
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
