#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace nk {

class Collider2D;
class Engine;

// Our own 2D overlap engine: trigger contacts and point and ray queries.
//
// One world per engine, made when the first collider is enabled (EngineLocal owns it, so it
// goes with its engine). It hooks one system into the engine's fixed step, so contacts are
// evaluated every 0.02 s of game time, after the components' FixedUpdate.
//
// Each step:
//  - every collider that is enabled on an active object is placed where its transform is now;
//  - two colliders are in contact while their shapes share area (touching edges is not enough).
//    Colliders on the same object, or on an object and its descendants, never contact;
//  - contacts that ended are told first, then contacts that began. Each list is ordered by the
//    pair's (earlier-created collider, later-created collider), creation order being Serial();
//  - a contact is told to both sides, the earlier-created collider's side first. A side is told
//    through its collider's TriggerEnter/TriggerExit event, then through every component of the
//    collider's object that implements ITriggerHandler2D (in component order, enabled or not);
//  - a collider moved or teleported between steps gives its exits and enters at the next step.
//
// Going away. A collider that is disabled, whose object is deactivated, or that is destroyed
// leaves its contacts at once, with no wait for the next step: each of its contacts is told as
// an exit, in the order above. A side whose object is being destroyed is told nothing, so the
// others hear of a destroyed collider exactly once, and a destroyed object hears nothing of its
// own going. A contact gets an exit only on a side that was told its enter, so a handler that
// disables a collider in the middle of a step never makes an exit without an enter.
//
// Queries use the shapes where the transforms are now (not as of the last step) and only
// colliders that take part. Point hits are ordered front-most first: smaller z first (the camera
// looks along +z), then the later-created collider first. Ray hits are ordered by distance, then
// front-most first.
class Physics2D {
public:
    explicit Physics2D(Engine& engine);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The current engine's world (made if needed).
    static Physics2D& Current();

    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    // The front-most collider at the point, or null.
    static Collider2D* OverlapPoint(Vector2 point);
    // direction need not be unit length.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = std::numeric_limits<float>::infinity());

    // One evaluation of the contacts; the engine's fixed step calls it.
    void Step();

    bool AreTouching(const Collider2D& a, const Collider2D& b) const;
    // The colliders in contact with this one, in creation order.
    std::vector<Collider2D*> Touching(const Collider2D& collider) const;
    size_t ColliderCount() const { return _colliders.size(); }
    size_t ContactCount() const { return _contacts.size(); }

private:
    friend class Collider2D;
    struct Contact {
        Collider2D* a;  // created first
        Collider2D* b;
        bool aTold = false;
        bool bTold = false;
    };

    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    std::vector<Contact>::iterator FindContact(const Collider2D* a, const Collider2D* b);
    std::vector<Contact>::const_iterator FindContact(const Collider2D* a, const Collider2D* b) const;
    static void Tell(Collider2D& self, Collider2D& other, bool enter);

    Engine& _engine;
    int _systemId = 0;
    std::vector<Collider2D*> _colliders;  // by serial
    std::vector<Contact> _contacts;       // by (a serial, b serial)
};

}  // namespace nk
