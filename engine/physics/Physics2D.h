#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BroadGrid.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/world/Rect2D.h"

namespace nk {

class Collider2D;
class Engine;
class Transform;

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
//
// Inside: each collider keeps its world shape and is placed again only when its transform (or
// an ancestor's) or its shape changed; a grid of cells finds the pairs near the colliders that
// moved, so a step costs about what moved, and pairs where nothing moved keep their contact.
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
    size_t ContactCount() const { return _contactCount; }

private:
    friend class Collider2D;
    struct Contact {
        Collider2D* a;  // created first
        Collider2D* b;
        bool aTold = false;
        bool bTold = false;
        uint32_t atA = 0, atB = 0;  // places in a's and b's lists of links
    };
    // A pair to tell, (earlier-created, later-created).
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        int32_t contact = -1;               // where it was when listed, if it was open
        bool aTold = false, bTold = false;  // for a going-away
        uint32_t slotA = 0, slotB = 0;      // as listed by a step, for its sort
    };
    // Lists of one step or one going-away; a handler may start another while one is told.
    struct Scratch {
        std::vector<Pair> began, ended;
    };
    class ScratchScope;
    // What a step reads of a collider near a moved one, in one cache line by slot.
    struct alignas(64) Body {
        Shape2D shape = Shape2D::Circle({}, 0);  // in the world, as of the last refresh
        const Transform* transform = nullptr;
        // The transform's top ancestor (itself when it has no parent), as of the shape: a new
        // parent anywhere above moves it. Two colliders under different tops are never related.
        const Transform* top = nullptr;
    };
    // Where a collider is in the grid, by slot.
    struct alignas(64) Spot {
        BroadGrid::Placement placement;
        bool placed = false;   // in the grid (or aside)
        bool aside = false;    // too large or too far out for the grid
    };
    // The rest of a collider's record by slot.
    struct Proxy {
        Collider2D* collider = nullptr;
        uint64_t serial = 0;
        uint32_t seenVersion = 0;  // the transform's, as of the shape
        float z = 0;               // the world z, for front-most ordering
        // As of the collider's last change of shape: a move reads the transform alone.
        ShapeOutline outline;
    };

    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    void ShapeChanged(Collider2D* collider);
    // Brings every changed collider's shape and cells up to date; those are judged next step.
    void Refresh();
    void Update(uint32_t slot);
    // Puts the collider's shape in the grid (or aside).
    void Place(uint32_t slot);
    // Out of where it was, into its new span's cells, or aside when not `inGrid`.
    void PlaceAnew(uint32_t slot, bool inGrid, const BroadGrid::Span& span);
    // The collider's record in the grid's cells.
    BroadGrid::Entry EntryOf(uint32_t slot) const;
    void Unplace(uint32_t slot);
    void MarkMoved(uint32_t slot);
    void UnmarkMoved(uint32_t slot);
    // Puts the moved list in the order of their places.
    void OrderMovedByPlace();
    // Judges every pair of a moved collider whose partner was not judged yet this step.
    void Judge(uint32_t slot, Scratch& lists);
    // Into pair order: (a's creation, b's creation).
    // With `reserve`, each collider's links get room for the pairs listed (they are to begin).
    void SortPairs(std::vector<Pair>& pairs, bool reserve = false);
    // Marks are unique per pass; room for `count` more, clearing every mark when they run out.
    void ReserveMarks(uint32_t count);

    int64_t FindContact(const Collider2D* a, const Collider2D* b) const;  // id, or -1
    // The contact at id is the pair's open contact (ids are reused, pairs are not shared).
    bool Holds(int64_t id, const Collider2D* a, const Collider2D* b) const;
    uint32_t AddContact(Collider2D* a, Collider2D* b);
    void RemoveContact(uint32_t id);
    // The free ids, to be handed out lowest first.
    void OrderFreeContacts();
    void Tell(Collider2D& self, Collider2D& other, bool enter);
    void TellSide(Collider2D& self, Collider2D& other, bool enter);
    std::vector<Collider2D*> PointHits(Vector2 point);
    std::vector<RaycastHit2D> RayHits(Vector2 origin, Vector2 unit, float distance);

    Engine& _engine;
    int _systemId = 0;
    std::vector<Collider2D*> _colliders;  // simulated, by slot (in no order)
    std::vector<Body> _bodies;            // by slot
    std::vector<Proxy> _proxies;          // by slot
    std::vector<Spot> _spots;             // by slot
    // Marks of one pass, by slot: a pass over a crowd's links writes only these, kept small.
    struct Marks {
        uint32_t visit = 0, judged = 0, overlap = 0, touching = 0;
    };
    std::vector<Marks> _marks;
    std::vector<uint32_t> _moved;         // slots moved since the last step
    std::vector<int32_t> _movedAt;        // by slot: the place in _moved, or -1
    std::vector<uint32_t> _movedSorting, _cellCounts;
    std::vector<Collider2D*> _stale;      // shapes changed by their own settings
    std::vector<Collider2D*> _aside;      // not in the grid
    BroadGrid _grid;
    uint32_t _mark = 0;
    // Contacts: a pool with a free list; each side lists its own (found again through the lists).
    std::vector<Contact> _contacts;
    std::vector<uint32_t> _freeContacts;
    std::vector<uint8_t> _freeMarks;
    size_t _contactCount = 0;
    uint64_t _stepsStarted = 0;
    // Counts the tellings that ran a handler or an event, and each start of a telling: a side's
    // quiet mark holds while this stands.
    uint64_t _tellRuns = 1;
    std::vector<std::unique_ptr<Scratch>> _scratch;
    size_t _scratchDepth = 0;
    // Long lists are sorted by counting on the colliders' ranks in creation order.
    bool _ranksStale = true;
    std::vector<Collider2D*> _byCreation;
    std::vector<uint32_t> _rankOfSlot;
    std::vector<uint32_t> _rankCounts, _countsA, _countsB;
    std::vector<Pair> _sorting;
    std::vector<uint64_t> _keys, _keysSorting;
};

}  // namespace nk
