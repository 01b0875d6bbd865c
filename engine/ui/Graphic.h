#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace nk {

class RectTransform;

// Something the canvas draws in its object's rectangle (an image or a label). A graphic with
// RaycastTarget catches pointer hits, also where it is fully transparent.
class Graphic : public UIBehaviour {
public:
    unsigned KindBits() const override { return kGraphic; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    // The state colour a button or toggle lays over its graphic (pressed, disabled).
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    RectTransform* rectTransform() const;

protected:
    Graphic(Color color, bool raycastTarget) : _color(color), _raycastTarget(raycastTarget) {}

private:
    Color _color;
    bool _raycastTarget;
    Color _tint = Color::White();
};

}  // namespace nk
