#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Shape2D.h"

namespace nk {

// A 2D trigger area on an object: it moves with the object's transform (parents included).
// Every collider is a trigger; Physics2D finds the contacts each fixed step and documents the
// order in which they are told. A collider takes part while it is enabled on an active object.
class ITriggerHandler2D;
class Physics2D;

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    // The shape's centre in the object's own space.
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) {
        _offset = offset;
        ShapeChanged();
    }

    // This collider's side of a contact, with the other collider.
    Event<Collider2D&> TriggerEnter;
    Event<Collider2D&> TriggerExit;

    // Creation order of colliders: contacts are told in this order.
    uint64_t Serial() const { return _serial; }
    // Registered with physics: enabled, on an active object, not destroyed.
    bool IsSimulated() const { return _simulated; }

    // Whether taps on the screen find it (a range or reach that stands over other things says no).
    bool IsTapTarget() const { return _tapTarget; }
    void SetTapTarget(bool tapTarget) { _tapTarget = tapTarget; }

    virtual ShapeOutline LocalOutline() const = 0;
    // Where a transform puts an outline. Inline: physics places every mover each step.
    static Shape2D Placed(const ShapeOutline& outline, const Transform& transform) {
        Vector2 scale = transform.LossyScale();
        Vector2 center = transform.TransformPoint(Vector3{outline.offset, 0}).XY();
        if (!outline.box)
            return Shape2D::Circle(center, outline.size.x * std::max(std::fabs(scale.x), std::fabs(scale.y)));
        Vector2 half{outline.size.x * 0.5f * std::fabs(scale.x), outline.size.y * 0.5f * std::fabs(scale.y)};
        return Shape2D::Box(center, half, transform.Rotation());
    }
    // The shape where the transform puts it now.
    Shape2D WorldShape() const { return Placed(LocalOutline(), transform()); }
    bool OverlapPoint(Vector2 worldPoint) const { return WorldShape().Contains(worldPoint); }
    // True while a contact with the other collider is open (as of the last step).
    bool IsTouching(const Collider2D& other) const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    // A size, radius or offset changed: physics places the collider again.
    void ShapeChanged();

private:
    friend class Physics2D;
    uint64_t _serial;
    Vector2 _offset;
    bool _simulated = false;
    bool _tapTarget = true;

    // Physics' record of the collider, kept while it is simulated. What a contact's beginning
    // and end read of both sides comes first, side by side.
    struct ContactLink {
        uint32_t contact;    // in the world's contact pool
        uint32_t otherSlot;  // the other side's slot, kept as slots move
    };
    std::vector<ContactLink> _links;
    uint32_t _slot = 0;     // in the world's collider list
    uint64_t _quietAt = 0;  // the world's count of tellings when this side had no one to tell
    Physics2D* _world = nullptr;
    bool _shapeStale = false;  // waiting in the world's list of changed shapes
    // The object's components as last told, with their trigger handlers.
    struct SeenComponent {
        Component* component;
        ITriggerHandler2D* handler;
    };
    std::vector<SeenComponent> _handlers;
    size_t _handlerCount = 0;  // of _handlers with a trigger handler
    uint64_t _handlersStamp = 0;  // the object's components as of _handlers (0: never looked)
};

}  // namespace nk
