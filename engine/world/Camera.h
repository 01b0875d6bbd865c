#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nk {

// An orthographic 2D camera. It looks at its transform's x, y; Size is half the height of the
// view in world units, the width follows the screen's aspect. Screen points are pixels with the
// origin at the bottom left and y up.
class Camera : public Component {
public:
    explicit Camera(float size = 5) : _size(size) {}

    // The first active camera tagged "MainCamera", else the first active camera; null when none.
    static Camera* Main();

    float Size() const { return _size; }
    void SetSize(float size) { _size = size > 0.001f ? size : 0.001f; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }

    float Aspect() const;
    // Width and height of the view in world units.
    Vector2 ViewSize() const;

    Vector2 ScreenToWorld(Vector2 screenPoint) const;
    Vector2 WorldToScreen(Vector2 worldPoint) const;
    Vector2 WorldToScreen(Vector3 worldPoint) const { return WorldToScreen(worldPoint.XY()); }
    // Pixels per world unit at the current screen size.
    float PixelsPerUnit() const;

private:
    float _size;
    Color _background = Color::Rgb(38, 44, 58);
};

}  // namespace nk
