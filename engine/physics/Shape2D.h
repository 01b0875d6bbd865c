#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/world/Rect2D.h"

namespace nk {

// A collider's shape in world space: a circle, or a box turned by an angle.
class Shape2D {
public:
    enum class Kind { Circle, Box };

    static Shape2D Circle(Vector2 center, float radius);
    // halfSize along the box's own axes; degrees turn the box about its centre.
    static Shape2D Box(Vector2 center, Vector2 halfSize, float degrees = 0);

    Kind GetKind() const { return _kind; }
    Vector2 Center() const { return _center; }
    float Radius() const { return _radius; }
    Vector2 HalfSize() const { return _half; }
    // The box's x axis (unit); y is its left normal.
    Vector2 AxisX() const { return _axisX; }
    Vector2 AxisY() const { return {-_axisX.y, _axisX.x}; }
    Rect2D Bounds() const { return _bounds; }

    // Edges count as inside.
    bool Contains(Vector2 point) const;
    // True when the two shapes share some area; shapes that only touch do not overlap.
    bool Overlaps(const Shape2D& other) const { return _bounds.Overlaps(other._bounds) && OverlapsWithin(other); }
    // Overlaps, for shapes whose bounds are known to overlap (a broadphase found them so).
    bool OverlapsWithin(const Shape2D& other) const {
        if (_kind == Kind::Circle && other._kind == Kind::Circle) {
            // Two walkers is the common case: no call.
            float r = _radius + other._radius;
            return (_center - other._center).SqrLength() < r * r;
        }
        return OverlapsWithBox(other);
    }
    // Distance along the ray (unit direction) to the first point of the shape, up to maxDistance;
    // 0 when the origin is inside.
    std::optional<float> Raycast(Vector2 origin, Vector2 direction, float maxDistance) const;

private:
    Shape2D() = default;
    bool OverlapsWithBox(const Shape2D& other) const;
    void ComputeBounds();

    Kind _kind = Kind::Circle;
    Vector2 _center;
    float _radius = 0;
    Vector2 _half;
    Vector2 _axisX{1, 0};
    Rect2D _bounds;
};

}  // namespace nk
