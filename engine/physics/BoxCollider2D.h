#pragma once
#include "engine/physics/Collider2D.h"

namespace nk {

// A box trigger, turned and scaled with its transform.
class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vector2 size = {1, 1}) : _size(size) {}

    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) {
        _size = size;
        ShapeChanged();
    }

    ShapeOutline LocalOutline() const override { return {true, Offset(), _size}; }

private:
    Vector2 _size;
};

}  // namespace nk
