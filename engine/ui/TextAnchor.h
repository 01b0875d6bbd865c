#pragma once

namespace nk {

// Where text (or a layout group's children) sits inside a rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0, 0.5 or 1 across and down (0 is the top) for an anchor.
constexpr float AnchorX(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
constexpr float AnchorY(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace nk
