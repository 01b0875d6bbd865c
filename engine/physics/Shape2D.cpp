/*
 * Builds world-space circles and boxes and answers the exact geometry questions about them:
 * containment, box against box, and where a ray first hits. Each shape carries bounds computed
 * once at construction, which the header's overlap test uses before reaching the box test here.
 * Box containment and ray tests first turn their input into the box's own frame, where the box is
 * axis-aligned around zero. Edges count as inside for points, yet boxes that merely touch do not
 * overlap.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace nk {
namespace {
// Half the extent of the box projected on a unit axis.
float ProjectedRadius(const Shape2D& box, Vector2 axis) {
    return box.HalfSize().x * std::fabs(Vector2::Dot(box.AxisX(), axis)) +
           box.HalfSize().y * std::fabs(Vector2::Dot(box.AxisY(), axis));
}

// Separating axis test: two boxes are apart exactly when their projections are apart on one of
// their four edge directions. The >= makes touching count as apart: centres 2 apart on x with half
// widths of 1 give 2 >= 1 + 1, so no overlap.
bool BoxBox(const Shape2D& a, const Shape2D& b) {
    Vector2 d = b.Center() - a.Center();
    const Vector2 axes[4] = {a.AxisX(), a.AxisY(), b.AxisX(), b.AxisY()};
    for (Vector2 axis : axes) {
        float distance = std::fabs(Vector2::Dot(d, axis));
        if (distance >= ProjectedRadius(a, axis) + ProjectedRadius(b, axis)) return false;
    }
    return true;
}
}  // namespace

Shape2D Shape2D::Box(Vector2 center, Vector2 halfSize, float degrees) {
    Shape2D s;
    s._kind = Kind::Box;
    s._center = center;
    // Contains and Raycast compare against plus and minus the half size, so a negative size must
    // lose its sign here.
    s._half = {std::fabs(halfSize.x), std::fabs(halfSize.y)};
    if (degrees != 0) {
        float r = degrees * kDeg2Rad;
        s._axisX = {std::cos(r), std::sin(r)};
    }
    s.ComputeBounds();
    return s;
}

void Shape2D::ComputeBounds() {
    if (_kind == Kind::Circle) {
        _bounds = Rect2D::FromCenter(_center, {2 * _radius, 2 * _radius});
        return;
    }
    Vector2 ax = AxisX(), ay = AxisY();
    float ex = _half.x * std::fabs(ax.x) + _half.y * std::fabs(ay.x);
    float ey = _half.x * std::fabs(ax.y) + _half.y * std::fabs(ay.y);
    _bounds = Rect2D::FromCenter(_center, {2 * ex, 2 * ey});
}

bool Shape2D::Contains(Vector2 point) const {
    if (_kind == Kind::Circle) return (point - _center).SqrLength() <= _radius * _radius;
    Vector2 local = ToLocal(point);
    return std::fabs(local.x) <= _half.x && std::fabs(local.y) <= _half.y;
}

bool Shape2D::BoxesOverlap(const Shape2D& other) const {
    return BoxBox(*this, other);
}

std::optional<float> Shape2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance) const {
    if (Contains(origin)) return 0.0f;
    if (_kind == Kind::Circle) {
        Vector2 m = origin - _center;
        float b = Vector2::Dot(m, direction);
        float c = m.SqrLength() - _radius * _radius;
        // Outside and heading away or sideways, so no hit. Otherwise the smaller root is the
        // entry: origin (-5, 0), direction (1, 0) and radius 1 at zero give b = -5, c = 24, disc =
        // 1, t = 4.
        if (c > 0 && b > 0) return std::nullopt;
        float disc = b * b - c;
        if (disc < 0) return std::nullopt;
        float t = -b - std::sqrt(disc);
        if (t < 0 || t > maxDistance) return std::nullopt;
        return t;
    }
    // Slabs in the box's frame.
    Vector2 o = ToLocal(origin);
    Vector2 d{Vector2::Dot(direction, AxisX()), Vector2::Dot(direction, AxisY())};
    float tMin = 0, tMax = maxDistance;
    const float oc[2] = {o.x, o.y}, dc[2] = {d.x, d.y}, hc[2] = {_half.x, _half.y};
    for (int i = 0; i < 2; ++i) {
        // Nearly parallel to this pair of sides: dividing would blow up, and the ray can hit only
        // if it already runs between them.
        if (std::fabs(dc[i]) < 1e-9f) {
            if (std::fabs(oc[i]) > hc[i]) return std::nullopt;
            continue;
        }
        float t1 = (-hc[i] - oc[i]) / dc[i];
        float t2 = (hc[i] - oc[i]) / dc[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        // The ray leaves one slab before it enters the other, so it passes the box by.
        if (tMin > tMax) return std::nullopt;
    }
    return tMin;
}

}  // namespace nk
