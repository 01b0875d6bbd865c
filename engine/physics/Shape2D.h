#pragma once
#include <algorithm>
#include <optional>

#include "engine/core/Math.h"
#include "engine/world/Rect2D.h"

namespace nk {

// A collider's shape in its object's own space: a circle's radius is size.x.
struct ShapeOutline {
    bool box = false;
    Vector2 offset;
    Vector2 size;
};

// A collider's shape in world space: a circle, or a box turned by an angle.
class Shape2D {
public:
    enum class Kind { Circle, Box };

    static Shape2D Circle(Vector2 center, float radius) {
        Shape2D s;
        s._center = center;
        s._radius = std::max(radius, 0.0f);
        s._bounds = Rect2D::FromCenter(center, {2 * s._radius, 2 * s._radius});
        return s;
    }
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
        // A walker against a walker or a box is the common case: no call.
        if (_kind == Kind::Circle && other._kind == Kind::Circle) {
            float r = _radius + other._radius;
            return (_center - other._center).SqrLength() < r * r;
        }
        if (_kind == Kind::Circle) return CircleMeetsBox(*this, other);
        if (other._kind == Kind::Circle) return CircleMeetsBox(other, *this);
        return BoxesOverlap(other);
    }
    // Distance along the ray (unit direction) to the first point of the shape, up to maxDistance;
    // 0 when the origin is inside.
    std::optional<float> Raycast(Vector2 origin, Vector2 direction, float maxDistance) const;

private:
    Shape2D() = default;
    // The point in the box's own frame.
    Vector2 ToLocal(Vector2 p) const {
        Vector2 d = p - _center;
        return {Vector2::Dot(d, AxisX()), Vector2::Dot(d, AxisY())};
    }
    static bool CircleMeetsBox(const Shape2D& circle, const Shape2D& box) {
        Vector2 local = box.ToLocal(circle._center);
        Vector2 nearest{std::clamp(local.x, -box._half.x, box._half.x), std::clamp(local.y, -box._half.y, box._half.y)};
        return (local - nearest).SqrLength() < circle._radius * circle._radius;
    }
    bool BoxesOverlap(const Shape2D& other) const;  // both are boxes
    void ComputeBounds();

    Kind _kind = Kind::Circle;
    Vector2 _center;
    float _radius = 0;
    Vector2 _half;
    Vector2 _axisX{1, 0};
    Rect2D _bounds;
};

}  // namespace nk
