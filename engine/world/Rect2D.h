/*
 * Rectangle arithmetic for point tests, overlap, growth and distance. The far edges are computed
 * as x + width and y + height, and the tests expect sizes that are not negative: with a negative
 * width, Contains accepts no point.
 */
#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace nk {

// An axis-aligned rectangle in world units, by its lower-left corner and size.
struct Rect2D {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect2D() = default;
    constexpr Rect2D(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    static constexpr Rect2D FromCenter(Vector2 center, Vector2 size) {
        return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    }
    static constexpr Rect2D FromMinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr bool operator==(const Rect2D&) const = default;

    // Edges count as inside.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Two opposite corners are enough, because both rectangles are aligned to the axes.
    constexpr bool Contains(const Rect2D& r) const { return Contains(r.Min()) && Contains(r.Max()); }
    // Rectangles that only share an edge do not overlap.
    constexpr bool Overlaps(const Rect2D& r) const {
        return x < r.x + r.width && r.x < x + width && y < r.y + r.height && r.y < y + height;
    }
    // A margin of 1 turns {0, 0, 4, 2} into {-1, -1, 6, 4}; a negative margin shrinks the
    // rectangle.
    constexpr Rect2D Expanded(float margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }
    // A default rectangle still counts as a point at the origin, so a union that starts from one
    // stretches to include (0, 0).
    constexpr Rect2D Union(const Rect2D& r) const {
        Vector2 lo{std::min(x, r.x), std::min(y, r.y)};
        Vector2 hi{std::max(x + width, r.x + r.width), std::max(y + height, r.y + r.height)};
        return FromMinMax(lo, hi);
    }
    // Distance from the point to the rectangle (0 inside).
    float DistanceTo(Vector2 p) const {
        // On each axis the largest term is the gap outside the nearer edge, or 0 between the
        // edges. For {0, 0, 4, 2} and the point (7, 6), dx is 3 and dy is 4, so the distance is 5.
        float dx = std::max({x - p.x, 0.0f, p.x - (x + width)});
        float dy = std::max({y - p.y, 0.0f, p.y - (y + height)});
        return std::sqrt(dx * dx + dy * dy);
    }
};

}  // namespace nk
