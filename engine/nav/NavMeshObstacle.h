#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nk {

// Cuts its area out of the navigation mesh while it is enabled on an active object. Like a
// carving obstacle, but explicit: the cut shows from the next build of the surface
// (NavMeshSurface::UpdateNavMesh), not at once.
//
// A door obstacle is built into the mesh whether enabled or not, as polygons of its own (grown
// by the agents' radius). Enabling or disabling it then only closes or opens those polygons at
// the surface's next update, in microseconds; moving, resizing, adding or destroying one
// rebuilds the mesh. A plain obstacle that stands within one of the surface's obstacle areas (a
// building on its tile) closes that area the same way, however it comes, goes or moves between
// areas; any other change of a plain obstacle rebuilds the mesh.
class NavMeshObstacle : public Component {
public:
    enum class Shape { Box, Circle };

    // A box of the given size (turned and scaled with the transform).
    static NavMeshObstacle& AddBox(GameObject& object, Vector2 size, Vector2 center = {});

    Shape GetShape() const { return _shape; }
    void SetShape(Shape shape) { _shape = shape; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    Vector2 Center() const { return _center; }
    void SetCenter(Vector2 center) { _center = center; }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    bool IsDoor() const { return _door; }
    void SetDoor(bool door) { _door = door; }

    // Carves now: enabled, on an active object, not being destroyed.
    bool IsCarving() const;
    // The box's corners in world space (Box), for the mesh build.
    std::vector<Vector2> WorldPolygon() const;
    Vector2 WorldCenter() const;
    float WorldRadius() const;

    void Awake() override;
    void OnDestroy() override;

private:
    Shape _shape = Shape::Box;
    Vector2 _size{1, 1};
    Vector2 _center;
    float _radius = 0.5f;
    bool _door = false;
};

}  // namespace nk
