#pragma once
#include "engine/core/Math.h"

namespace nk {

// An axis-aligned rectangle: x, y is the lower left corner (y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
    // The overlap of two rectangles (empty, with zero size, when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
        float x1 = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
        float y1 = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
};

}  // namespace nk
