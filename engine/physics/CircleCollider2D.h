#pragma once
#include "engine/physics/Collider2D.h"

namespace nk {

// A circle trigger; the radius scales with the larger of the transform's scales.
class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : _radius(radius) {}

    float Radius() const { return _radius; }
    // Takes effect at the next physics step (and at once for queries).
    void SetRadius(float radius) {
        _radius = radius < 0 ? 0 : radius;
        ShapeChanged();
    }

    ShapeOutline LocalOutline() const override { return {false, Offset(), {_radius, _radius}}; }

private:
    float _radius;
};

}  // namespace nk
