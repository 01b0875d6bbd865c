#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "engine/world/EngineLocal.h"

namespace nk {
namespace {
constexpr int64_t kNoContact = -1;

// Same object, or one object under the other: parts of one body never contact. Walked here, as
// a crowd asks it of every pair.
bool Related(const Transform& a, const Transform& b) {
    for (const Transform* t = &a; t; t = t->Parent())
        if (t == &b) return true;
    for (const Transform* t = b.Parent(); t; t = t->Parent())
        if (t == &a) return true;
    return false;
}
}  // namespace

// Hands out the lists of one step or one going-away. Handlers told from them may start another
// (a collider disabled inside an enter), which gets lists of its own; storage is kept for reuse.
class Physics2D::ScratchScope {
public:
    explicit ScratchScope(Physics2D& world) : _world(world) {
        if (world._scratchDepth == world._scratch.size())
            world._scratch.push_back(std::make_unique<Scratch>());
        _lists = world._scratch[world._scratchDepth++].get();
        _lists->began.clear();
        _lists->ended.clear();
    }
    ~ScratchScope() { --_world._scratchDepth; }
    ScratchScope(const ScratchScope&) = delete;
    ScratchScope& operator=(const ScratchScope&) = delete;
    Scratch& Lists() { return *_lists; }

private:
    Physics2D& _world;
    Scratch* _lists;
};

inline void Physics2D::Tell(Collider2D& self, Collider2D& other, bool enter) {
    // Found to have no one to tell, and nothing has run since that could change it: a crowd's
    // quiet sides cost no look at their objects.
    if (self._quietAt != _tellRuns) TellSide(self, other, enter);
}

namespace {
bool PairBefore(const auto& x, const auto& y) {
    if (x.a->Serial() != y.a->Serial()) return x.a->Serial() < y.a->Serial();
    return x.b->Serial() < y.b->Serial();
}
}  // namespace

void Physics2D::SortPairs(std::vector<Pair>& pairs, bool reserve) {
    // A step's lists are short but for a crowd that meets or parts at once; two counting passes
    // on the ranks (b's, then a's, each keeping the order of the last) cost what the list does.
    const size_t n = _colliders.size();
    if (pairs.size() < 256 || pairs.size() * 4 < n) {
        std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return PairBefore(x, y); });
        return;
    }
    if (_ranksStale) {
        _ranksStale = false;
        _byCreation = _colliders;
        std::sort(_byCreation.begin(), _byCreation.end(),
                  [](const Collider2D* x, const Collider2D* y) { return x->_serial < y->_serial; });
        _rankOfSlot.resize(n);
        for (size_t r = 0; r < n; ++r) _rankOfSlot[_byCreation[r]->_slot] = static_cast<uint32_t>(r);
    }
    // By slot, as listed: no look at the colliders themselves.
    const uint32_t* const rankOf = _rankOfSlot.data();
    if (!reserve) {
        _sorting.resize(pairs.size());
        auto pass = [&](const std::vector<Pair>& from, std::vector<Pair>& to, auto rank) {
            _rankCounts.assign(n + 1, 0);
            for (const Pair& p : from) ++_rankCounts[rank(p) + 1];
            for (size_t r = 1; r <= n; ++r) _rankCounts[r] += _rankCounts[r - 1];
            for (const Pair& p : from) to[_rankCounts[rank(p)]++] = p;
        };
        pass(pairs, _sorting, [rankOf](const Pair& p) { return rankOf[p.slotB]; });
        pass(_sorting, pairs, [rankOf](const Pair& p) { return rankOf[p.slotA]; });
        return;
    }
    // Pairs to begin carry nothing but their sides: they are sorted as two ranks in eight bytes
    // and written out again from the ranks. A crowd that appears at once lists its pairs in
    // order already (colliders are placed and judged as they were made): one look tells so.
    const size_t m = pairs.size();
    _keys.resize(m);
    _countsA.assign(n, 0);
    _countsB.assign(n, 0);
    bool sorted = true;
    uint64_t last = 0;
    for (size_t i = 0; i < m; ++i) {
        uint32_t a = rankOf[pairs[i].slotA], b = rankOf[pairs[i].slotB];
        uint64_t key = uint64_t{a} << 32 | b;
        sorted &= key >= last;
        last = key;
        _keys[i] = key;
        ++_countsA[a];
        ++_countsB[b];
    }
    if (!sorted) {
        // Stable counting passes, b's rank and then a's.
        _keysSorting.resize(m);
        auto pass = [&](const uint64_t* from, uint64_t* to, int shift) {
            auto rank = [shift](uint64_t k) { return static_cast<uint32_t>(k >> shift); };
            _rankCounts.assign(n + 1, 0);
            for (size_t i = 0; i < m; ++i) ++_rankCounts[rank(from[i]) + 1];
            for (size_t r = 1; r <= n; ++r) _rankCounts[r] += _rankCounts[r - 1];
            for (size_t i = 0; i < m; ++i) to[_rankCounts[rank(from[i])]++] = from[i];
        };
        pass(_keys.data(), _keysSorting.data(), 0);
        pass(_keysSorting.data(), _keys.data(), 32);
        Collider2D* const* const byRank = _byCreation.data();
        for (size_t i = 0; i < m; ++i) {
            uint64_t k = _keys[i];
            pairs[i] = Pair{byRank[k >> 32], byRank[static_cast<uint32_t>(k)]};
        }
    }
    // Room in each collider's links for the contacts to come.
    for (size_t r = 0; r < n; ++r) {
        size_t more = size_t{_countsA[r]} + _countsB[r];
        auto& links = _byCreation[r]->_links;
        if (more > 8) links.reserve(links.size() + more);
    }
}

Physics2D::Physics2D(Engine& engine) : _engine(engine) {
    _systemId = engine.AddSystem(
        EnginePhase::FixedStep, [this] { Step(); }, Engine::kOrderPhysics);
}

Physics2D::~Physics2D() {
    _engine.RemoveSystem(_systemId);
    // Colliders that outlive their world may join another one later, with nothing of this one.
    for (Collider2D* c : _colliders) {
        c->_world = nullptr;
        c->_simulated = false;
        c->_shapeStale = false;
        c->_links.clear();
    }
}

Physics2D& Physics2D::Current() {
    return EngineLocal<Physics2D>::Current();
}

void Physics2D::ReserveMarks(uint32_t count) {
    if (_mark <= std::numeric_limits<uint32_t>::max() - count) return;
    std::fill(_marks.begin(), _marks.end(), Marks{});
    _mark = 0;
}

// ---- colliders ----

void Physics2D::Register(Collider2D* collider) {
    if (collider->_simulated) return;
    collider->_simulated = true;
    collider->_world = this;
    collider->_slot = static_cast<uint32_t>(_colliders.size());
    _colliders.push_back(collider);
    _ranksStale = true;
    Body body;
    body.transform = &collider->gameObject().transform();
    _bodies.push_back(body);
    _proxies.push_back({collider, collider->_serial, 0});
    _spots.push_back({});
    _movedAt.push_back(-1);
    _marks.push_back({});
    collider->_quietAt = 0;  // marks of another world mean nothing here
    ShapeChanged(collider);  // placed by the next refresh, and judged at the next step
}

void Physics2D::Unregister(Collider2D* collider) {
    if (!collider->_simulated) return;
    collider->_simulated = false;
    collider->_world = nullptr;
    _ranksStale = true;
    Unplace(collider->_slot);
    UnmarkMoved(collider->_slot);
    if (collider->_shapeStale) {
        collider->_shapeStale = false;
        std::erase(_stale, collider);
    }
    // The last slot fills the gap.
    uint32_t slot = collider->_slot;
    auto lastSlot = static_cast<uint32_t>(_colliders.size() - 1);
    if (slot != lastSlot) {
        Collider2D* last = _colliders[lastSlot];
        _colliders[slot] = last;
        _bodies[slot] = _bodies[lastSlot];
        _proxies[slot] = _proxies[lastSlot];
        _spots[slot] = _spots[lastSlot];
        const Spot& spot = _spots[slot];
        _movedAt[slot] = _movedAt[lastSlot];
        if (_movedAt[slot] >= 0) _moved[static_cast<size_t>(_movedAt[slot])] = slot;
        _marks[slot] = _marks[lastSlot];
        last->_slot = slot;
        if (spot.placed && !spot.aside) _grid.Rename(lastSlot, slot, spot.placement);
        for (const auto& link : last->_links) {
            const Contact& c = _contacts[link.contact];
            if (c.a == last) {
                c.b->_links[c.atB].otherSlot = slot;
            } else {
                c.a->_links[c.atA].otherSlot = slot;
            }
        }
    }
    _colliders.pop_back();
    _bodies.pop_back();
    _proxies.pop_back();
    _spots.pop_back();
    _movedAt.pop_back();
    _marks.pop_back();
    if (collider->_links.empty()) return;

    // Every contact goes before any is told, so a handler sees the world without this collider.
    ScratchScope scope(*this);
    auto& ended = scope.Lists().ended;
    for (const auto& link : collider->_links) {
        const Contact& c = _contacts[link.contact];
        ended.push_back({c.a, c.b, static_cast<int32_t>(link.contact), c.aTold, c.bTold});
    }
    while (!collider->_links.empty()) RemoveContact(collider->_links.back().contact);
    std::sort(ended.begin(), ended.end(), [](const Pair& x, const Pair& y) { return PairBefore(x, y); });
    ++_tellRuns;  // anything may have changed since the last telling
    for (const Pair& pair : ended) {
        if (pair.aTold) Tell(*pair.a, *pair.b, false);
        if (pair.bTold) Tell(*pair.b, *pair.a, false);
    }
}

void Physics2D::ShapeChanged(Collider2D* collider) {
    if (collider->_shapeStale) return;
    collider->_shapeStale = true;
    _stale.push_back(collider);
}

inline void Physics2D::MarkMoved(uint32_t slot) {
    if (_movedAt[slot] >= 0) return;
    _movedAt[slot] = static_cast<int32_t>(_moved.size());
    _moved.push_back(slot);
}

// In line, as every mover comes here each step: its usual case, still in the same cells, costs
// no call.
[[gnu::always_inline]] inline void Physics2D::Place(uint32_t slot) {
    const Rect2D bounds = _bodies[slot].shape.Bounds();
    const Vector2 lo = bounds.Min(), hi = bounds.Max();
    BroadGrid::Span span;
    const bool covered = BroadGrid::Covers(lo, hi, span);
    Spot& spot = _spots[slot];
    if (spot.placed && covered && !spot.aside && span == spot.placement.span) {
        _grid.Reshape(spot.placement, {lo.x, lo.y, hi.x, hi.y, slot});
        return;
    }
    PlaceAnew(slot, covered && BroadGrid::CellCount(span) <= BroadGrid::kMaxCellsPerCollider, span);
}

[[gnu::always_inline]] inline void Physics2D::Update(uint32_t slot) {
    Body& body = _bodies[slot];
    Proxy& proxy = _proxies[slot];
    const Transform& transform = *body.transform;
    proxy.seenVersion = transform.WorldVersion();
    body.shape = Collider2D::Placed(proxy.outline, transform);
    proxy.z = transform.Position().z;
    const Transform* top = &transform;
    while (top->Parent()) top = top->Parent();
    body.top = top;
    Place(slot);
    MarkMoved(slot);
}

void Physics2D::Refresh() {
    for (Collider2D* c : _stale) {
        c->_shapeStale = false;
        _proxies[c->_slot].outline = c->LocalOutline();
        Update(c->_slot);
    }
    _stale.clear();
    // One look at each transform's version: a still collider costs no more.
    const size_t count = _proxies.size();
    for (size_t slot = 0; slot < count; ++slot) {
        // Transforms lie all over the heap: the ones to come are asked for ahead.
        if (slot + 8 < count) __builtin_prefetch(_bodies[slot + 8].transform);
        const Proxy& p = _proxies[slot];
        if (_bodies[slot].transform->WorldVersion() != p.seenVersion) Update(static_cast<uint32_t>(slot));
    }
    // Things that wandered far leave empty cells behind: start the grid again when most are.
    if (_grid.CellCount() > 4096 && _grid.CellCount() > 8 * _grid.EntryCount()) {
        _grid.Clear();
        for (uint32_t slot = 0; slot < _spots.size(); ++slot)
            if (Spot& spot = _spots[slot]; spot.placed && !spot.aside) _grid.Insert(spot.placement, EntryOf(slot));
    }
}

BroadGrid::Entry Physics2D::EntryOf(uint32_t slot) const {
    const Rect2D bounds = _bodies[slot].shape.Bounds();
    const Vector2 lo = bounds.Min(), hi = bounds.Max();
    return {lo.x, lo.y, hi.x, hi.y, slot};
}

void Physics2D::PlaceAnew(uint32_t slot, bool inGrid, const BroadGrid::Span& span) {
    Unplace(slot);
    Spot& spot = _spots[slot];
    spot.placed = true;
    spot.aside = !inGrid;
    if (inGrid) {
        spot.placement.span = span;
        _grid.Insert(spot.placement, EntryOf(slot));
    } else {
        _aside.push_back(_colliders[slot]);
    }
}

void Physics2D::Unplace(uint32_t slot) {
    Spot& spot = _spots[slot];
    if (!spot.placed) return;
    spot.placed = false;
    if (spot.aside) {
        std::erase(_aside, _colliders[slot]);
    } else {
        _grid.Remove(slot, spot.placement,
                     [this](uint32_t other) -> BroadGrid::Placement& { return _spots[other].placement; });
    }
}

void Physics2D::UnmarkMoved(uint32_t slot) {
    const int32_t at = _movedAt[slot];
    if (at < 0) return;
    uint32_t last = _moved.back();
    _moved[static_cast<size_t>(at)] = last;
    _movedAt[last] = at;
    _moved.pop_back();
    _movedAt[slot] = -1;
}

// ---- contacts ----

bool Physics2D::Holds(int64_t id, const Collider2D* a, const Collider2D* b) const {
    if (id < 0 || static_cast<size_t>(id) >= _contacts.size()) return false;
    const Contact& c = _contacts[static_cast<size_t>(id)];
    return c.a == a && c.b == b;
}

int64_t Physics2D::FindContact(const Collider2D* a, const Collider2D* b) const {
    // The shorter list of links: a collider has few contacts, and a crowd's cost no table.
    // A collider out of the world has no links, so a stale slot never matches.
    const Collider2D* near = a->_links.size() <= b->_links.size() ? a : b;
    const Collider2D* far = near == a ? b : a;
    for (const auto& link : near->_links) {
        if (link.otherSlot != far->_slot) continue;
        if (Holds(link.contact, a, b)) return link.contact;
    }
    return kNoContact;
}

uint32_t Physics2D::AddContact(Collider2D* a, Collider2D* b) {
    uint32_t id;
    if (_freeContacts.empty()) {
        id = static_cast<uint32_t>(_contacts.size());
        _contacts.emplace_back();
    } else {
        id = _freeContacts.back();
        _freeContacts.pop_back();
    }
    Contact& c = _contacts[id];
    c = Contact{
        a, b, false, false, static_cast<uint32_t>(a->_links.size()), static_cast<uint32_t>(b->_links.size())};
    a->_links.push_back({id, b->_slot});
    b->_links.push_back({id, a->_slot});
    ++_contactCount;
    return id;
}

void Physics2D::OrderFreeContacts() {
    // A crowd's contacts are made in one go: free ids handed out in order keep their writes side
    // by side, where ids freed as a crowd parted would scatter them over the pool.
    _freeMarks.assign(_contacts.size(), 0);
    for (uint32_t id : _freeContacts) _freeMarks[id] = 1;
    _freeContacts.clear();
    for (size_t id = _contacts.size(); id-- > 0;)
        if (_freeMarks[id]) _freeContacts.push_back(static_cast<uint32_t>(id));
}

void Physics2D::RemoveContact(uint32_t id) {
    Contact c = _contacts[id];
    // Out of both sides' lists: the last entry takes the gap.
    auto drop = [this](Collider2D* side, uint32_t at) {
        auto link = side->_links.back();
        side->_links[at] = link;
        side->_links.pop_back();
        uint32_t moved = link.contact;
        Contact& m = _contacts[moved];
        if (m.a == side) {
            m.atA = at;
        } else {
            m.atB = at;
        }
    };
    drop(c.a, c.atA);
    drop(c.b, c.atB);
    _contacts[id] = Contact{};
    _freeContacts.push_back(id);
    --_contactCount;
}

void Physics2D::TellSide(Collider2D& self, Collider2D& other, bool enter) {
    GameObject& go = self.gameObject();
    if (go.IsDestroyPending()) {
        self._quietAt = _tellRuns;
        return;
    }
    // An event nobody listens to has nothing to run.
    const Event<Collider2D&>& event = enter ? self.TriggerEnter : self.TriggerExit;
    const uint64_t runs = _tellRuns;
    if (event.HandlerCount() > 0) {
        ++_tellRuns;
        event.Raise(other);
    }
    // The handlers as they are now: one may add or remove components while it runs. The search
    // for them runs again only when the object's components changed.
    auto& seen = self._handlers;
    if (self._handlersStamp != go.ComponentsStamp()) {
        self._handlersStamp = go.ComponentsStamp();
        seen.clear();
        self._handlerCount = 0;
        for (const auto& owned : go.Components()) {
            Component* c = owned.get();
            seen.push_back({c, dynamic_cast<ITriggerHandler2D*>(c)});
            if (seen.back().handler) ++self._handlerCount;
        }
    }
    if (self._handlerCount == 0) {
        if (runs == _tellRuns && self.TriggerEnter.HandlerCount() == 0 && self.TriggerExit.HandlerCount() == 0)
            self._quietAt = _tellRuns;
        return;
    }
    ++_tellRuns;
    struct Bound {
        Component* component;
        ITriggerHandler2D* handler;
    };
    constexpr size_t kInline = 8;
    Bound first[kInline];  // left unset: most objects have no handler at all
    std::vector<Bound> more;
    size_t count = 0;
    for (const auto& entry : seen) {
        if (!entry.handler) continue;
        if (count < kInline) {
            first[count] = {entry.component, entry.handler};
        } else {
            more.push_back({entry.component, entry.handler});
        }
        ++count;
    }
    for (size_t i = 0; i < count; ++i) {
        if (go.IsDestroyPending()) return;
        Bound bound = i < kInline ? first[i] : more[i - kInline];
        ITriggerHandler2D* handler = bound.handler;
        if (enter) {
            Engine::Guard(bound.component, "OnTriggerEnter2D",
                          [handler, &other] { handler->OnTriggerEnter2D(other); });
        } else {
            Engine::Guard(bound.component, "OnTriggerExit2D",
                          [handler, &other] { handler->OnTriggerExit2D(other); });
        }
    }
}

// ---- the step ----

// In line in the step, its one caller: a call per mover costs a tenth of a judging.
[[gnu::always_inline]] inline void Physics2D::Judge(uint32_t slot, Scratch& lists) {
    const uint32_t pass = ++_mark;
    Collider2D* const moved = _proxies[slot].collider;
    const Body& self = _bodies[slot];
    const uint64_t serial = _proxies[slot].serial;
    const Spot& spot = _spots[slot];
    Marks* const marks = _marks.data();
    const uint32_t judged = marks[slot].judged;
    auto pairOf = [moved, serial, slot](const Proxy& other, uint32_t otherSlot) {
        bool first = serial < other.serial;
        return first ? Pair{moved, other.collider, -1, false, false, slot, otherSlot}
                     : Pair{other.collider, moved, -1, false, false, otherSlot, slot};
    };
    // Contacts accounted for: with a partner judged before (its pair was judged then), or found
    // again. When that is all of them, none ended and the links need no second look.
    size_t kept = 0;
    for (const auto& link : moved->_links) {
        Marks& m = marks[link.otherSlot];
        m.touching = pass;
        kept += m.judged == judged;
    }
    const Rect2D bounds = self.shape.Bounds();
    const Vector2 lo = bounds.Min(), hi = bounds.Max();
    const Transform& transform = *self.transform;
    const Proxy* const proxies = _proxies.data();
    const Body* const bodies = _bodies.data();
    // Only a neighbour whose bounds meet ours is looked at further.
    const Shape2D& shape = self.shape;
    auto overlapping = [&](uint32_t other) {
        Marks& m = marks[other];
        m.overlap = pass;
        if (m.touching != pass) {
            lists.began.push_back(pairOf(proxies[other], other));
        } else {
            ++kept;
        }
    };
    // (within: the bounds are known to meet.)
    auto meet = [&](uint32_t other, bool within) {
        const Body& p = bodies[other];
        if (!(within ? shape.OverlapsWithin(p.shape) : shape.Overlaps(p.shape))) return;
        // One body shares a top; under it, a side that is the top is the other's ancestor.
        if (p.top == self.top &&
            (self.top == &transform || p.top == p.transform || Related(transform, *p.transform)))
            return;
        overlapping(other);
    };
    if (spot.aside) {
        for (size_t other = 0; other < _proxies.size(); ++other)
            if (marks[other].judged != judged) meet(static_cast<uint32_t>(other), false);
    } else {
        uint32_t spare[BroadGrid::kMaxCellsPerCollider];
        const BroadGrid::Span& span = spot.placement.span;
        for (uint32_t index : _grid.CellsOf(spot.placement, spare)) {
            const BroadGrid::Cell& cell = _grid.CellAt(index);
            cell.items.ForEachNear(lo, hi, cell.x == span.x0, cell.y == span.y0, [&](uint32_t other) {
                if (marks[other].judged != judged) meet(other, true);  // (judged: moved too, and this pair was judged with it)
            });
        }
        for (Collider2D* c : _aside) {
            if (marks[c->_slot].judged != judged && bounds.Overlaps(bodies[c->_slot].shape.Bounds())) meet(c->_slot, true);
        }
    }
    if (kept == moved->_links.size()) return;
    for (const auto& link : moved->_links) {
        const Marks& m = marks[link.otherSlot];
        if (m.judged == judged || m.overlap == pass) continue;
        Pair pair = pairOf(proxies[link.otherSlot], link.otherSlot);
        pair.contact = static_cast<int32_t>(link.contact);
        lists.ended.push_back(pair);
    }
}

void Physics2D::OrderMovedByPlace() {
    // By the first cell: cells are numbered as they were first used, so numbers near each other
    // are mostly cells near each other (a house's colliders are made room by room).
    const size_t n = _moved.size();
    const size_t cells = _grid.CellCount();
    if (cells > 8 * n) return;  // counting would cost more than the reads it saves
    _cellCounts.assign(cells + 2, 0);
    auto keyOf = [this](uint32_t slot) {
        const BroadGrid::Placement& placement = _spots[slot].placement;
        return placement.known > 0 ? placement.cells[0] + 1 : 0;  // a collider aside or large first
    };
    for (uint32_t slot : _moved) ++_cellCounts[keyOf(slot) + 1];
    for (size_t k = 1; k < _cellCounts.size(); ++k) _cellCounts[k] += _cellCounts[k - 1];
    _movedSorting.resize(n);
    for (uint32_t slot : _moved) _movedSorting[_cellCounts[keyOf(slot)]++] = slot;
    _moved.swap(_movedSorting);
}

void Physics2D::Step() {
    ++_stepsStarted;
    Refresh();
    ScratchScope scope(*this);
    Scratch& lists = scope.Lists();
    // Pairs where neither side moved keep their contact: only the moved colliders' pairs are
    // looked at, each pair once.
    ReserveMarks(static_cast<uint32_t>(std::min<size_t>(_moved.size() + 1, 1u << 30)));
    const uint32_t judged = ++_mark;
    // A crowd is judged cell by cell, near ones one after another, so the cells' records and
    // their neighbours are still at hand for the next. The order of judging changes no result:
    // the lists are sorted before they are told.
    // The list is emptied below, and nothing marks or unmarks a move while pairs are judged.
    for (uint32_t slot : _moved) _movedAt[slot] = -1;
    if (_moved.size() >= 64) OrderMovedByPlace();
    const size_t moves = _moved.size();
    for (size_t i = 0; i < moves; ++i) {
        // The records of the movers to come are asked for ahead: each is a read from afar.
        if (i + 2 < moves) {
            const uint32_t ahead = _moved[i + 2];
            __builtin_prefetch(&_proxies[ahead]);
            __builtin_prefetch(&_bodies[ahead]);
            __builtin_prefetch(&_spots[ahead]);
        }
        if (i + 1 < moves) {
            const Collider2D* next = _proxies[_moved[i + 1]].collider;
            __builtin_prefetch(next);
            __builtin_prefetch(next->_links.data());
        }
        const uint32_t slot = _moved[i];
        _marks[slot].judged = judged;
        Judge(slot, lists);
    }
    _moved.clear();
    SortPairs(lists.ended);
    SortPairs(lists.began, true);

    // Handlers may enable, disable or destroy colliders: every change is checked against the
    // live contacts before it is told.
    // Only a step started from a handler adds contacts this loop did not.
    const uint64_t steps = _stepsStarted;
    if (lists.began.size() >= 1024 && _freeContacts.size() >= 1024) OrderFreeContacts();
    ++_tellRuns;  // anything may have changed since the last telling
    for (const Pair& pair : lists.ended) {
        int64_t id = Holds(pair.contact, pair.a, pair.b) ? pair.contact : FindContact(pair.a, pair.b);
        if (id < 0) continue;
        Contact contact = _contacts[static_cast<size_t>(id)];
        RemoveContact(static_cast<uint32_t>(id));
        if (contact.aTold) Tell(*pair.a, *pair.b, false);
        if (contact.bTold) Tell(*pair.b, *pair.a, false);
    }
    for (const Pair& pair : lists.began) {
        Collider2D* a = pair.a;
        Collider2D* b = pair.b;
        if (!a->_simulated || !b->_simulated || (_stepsStarted != steps && FindContact(a, b) >= 0)) continue;
        uint32_t added = AddContact(a, b);
        _contacts[added].aTold = true;
        Tell(*a, *b, true);
        int64_t id = Holds(added, a, b) ? added : FindContact(a, b);
        if (id < 0) continue;
        _contacts[static_cast<size_t>(id)].bTold = true;
        Tell(*b, *a, true);
    }
}

bool Physics2D::AreTouching(const Collider2D& a, const Collider2D& b) const {
    const Collider2D* first = a.Serial() < b.Serial() ? &a : &b;
    const Collider2D* second = first == &a ? &b : &a;
    return FindContact(first, second) >= 0;
}

std::vector<Collider2D*> Physics2D::Touching(const Collider2D& collider) const {
    std::vector<Collider2D*> out;
    if (!collider._simulated) return out;
    out.reserve(collider._links.size());
    for (const auto& link : collider._links) {
        const Contact& c = _contacts[link.contact];
        out.push_back(c.a == &collider ? c.b : c.a);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->Serial() < y->Serial(); });
    return out;
}

// ---- queries ----

namespace {
bool FrontFirst(const Collider2D* a, const Collider2D* b, float za, float zb) {
    if (za != zb) return za < zb;
    return a->Serial() > b->Serial();
}
}  // namespace

std::vector<Collider2D*> Physics2D::PointHits(Vector2 point) {
    Refresh();
    std::vector<Collider2D*> hits;
    auto test = [&](Collider2D* c) {
        if (!c->gameObject().IsDestroyPending() && _bodies[c->_slot].shape.Contains(point)) hits.push_back(c);
    };
    // A point too far out for a cell lies outside every collider in the grid.
    if (BroadGrid::InRange(point.x) && BroadGrid::InRange(point.y)) {
        if (const auto* items = _grid.At(BroadGrid::CellOf(point.x), BroadGrid::CellOf(point.y)))
            for (size_t i = 0; i < items->size(); ++i) test(_proxies[items->ItemAt(i)].collider);
    }
    for (Collider2D* c : _aside) test(c);
    // From creation order, as a stable sort, so even a NaN z orders as it always did.
    std::sort(hits.begin(), hits.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->_serial < b->_serial; });
    std::stable_sort(hits.begin(), hits.end(),
                     [this](const Collider2D* a, const Collider2D* b) {
                         return FrontFirst(a, b, _proxies[a->_slot].z, _proxies[b->_slot].z);
                     });
    return hits;
}

std::vector<RaycastHit2D> Physics2D::RayHits(Vector2 origin, Vector2 unit, float distance) {
    Refresh();
    std::vector<RaycastHit2D> hits;
    ReserveMarks(1);
    const uint32_t pass = ++_mark;
    auto test = [&](Collider2D* c) {
        Marks& m = _marks[c->_slot];
        if (m.visit == pass) return;
        m.visit = pass;
        if (c->gameObject().IsDestroyPending()) return;
        if (auto t = _bodies[c->_slot].shape.Raycast(origin, unit, distance)) hits.push_back({c, origin + unit * *t, *t});
    };

    // The part of the ray over the grid's cells, walked cell by cell; everything when that
    // walk would be longer than looking at every collider.
    const BroadGrid::Span& extent = _grid.Extent();
    const float cell = BroadGrid::kCellSize;
    float lo[2] = {static_cast<float>(extent.x0) * cell, static_cast<float>(extent.y0) * cell};
    float hi[2] = {static_cast<float>(extent.x1 + 1) * cell, static_cast<float>(extent.y1 + 1) * cell};
    float o[2] = {origin.x, origin.y}, d[2] = {unit.x, unit.y};
    float tEnter = 0, tExit = distance;
    bool walkable = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(unit.x) &&
                    std::isfinite(unit.y) && distance >= 0;
    if (!walkable) {
        for (Collider2D* c : _colliders) test(c);
    }
    bool crosses = walkable && _grid.CellCount() > 0;
    for (int axis = 0; axis < 2 && crosses; ++axis) {
        if (d[axis] == 0) {
            crosses = o[axis] >= lo[axis] && o[axis] <= hi[axis];
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis], t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
        crosses = tEnter <= tExit;
    }
    if (crosses) {
        float walk = (std::fabs(unit.x) + std::fabs(unit.y)) * (tExit - tEnter) / cell + 2;
        if (!(walk <= 4.0f * static_cast<float>(_colliders.size()) + 64)) {
            for (Collider2D* c : _colliders) test(c);
            crosses = false;
        }
    }
    if (crosses) {
        Vector2 start = origin + unit * tEnter;
        int32_t x = std::clamp(BroadGrid::CellOf(start.x), extent.x0, extent.x1);
        int32_t y = std::clamp(BroadGrid::CellOf(start.y), extent.y0, extent.y1);
        const float inf = std::numeric_limits<float>::infinity();
        int32_t stepX = unit.x > 0 ? 1 : (unit.x < 0 ? -1 : 0);
        int32_t stepY = unit.y > 0 ? 1 : (unit.y < 0 ? -1 : 0);
        float nextX =
            stepX == 0 ? inf : (static_cast<float>(x + (stepX > 0 ? 1 : 0)) * cell - origin.x) / unit.x;
        float nextY =
            stepY == 0 ? inf : (static_cast<float>(y + (stepY > 0 ? 1 : 0)) * cell - origin.y) / unit.y;
        float deltaX = stepX == 0 ? inf : cell / std::fabs(unit.x);
        float deltaY = stepY == 0 ? inf : cell / std::fabs(unit.y);
        while (extent.Contains(x, y)) {
            if (const auto* items = _grid.At(x, y))
                for (size_t i = 0; i < items->size(); ++i) test(_proxies[items->ItemAt(i)].collider);
            if (nextX < nextY) {
                if (nextX > tExit) break;
                x += stepX;
                nextX += deltaX;
            } else {
                if (nextY > tExit) break;
                y += stepY;
                nextY += deltaY;
            }
        }
    }
    for (Collider2D* c : _aside) test(c);
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.collider->_serial < b.collider->_serial;
    });
    std::stable_sort(hits.begin(), hits.end(), [this](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return FrontFirst(a.collider, b.collider, _proxies[a.collider->_slot].z, _proxies[b.collider->_slot].z);
    });
    return hits;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    auto* world = EngineLocal<Physics2D>::FindCurrent();
    if (!world) return {};
    return world->PointHits(point);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    auto hits = OverlapPointAll(point);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance) {
    auto* world = EngineLocal<Physics2D>::FindCurrent();
    Vector2 unit = direction.Normalized();
    if (!world || unit.SqrLength() == 0) return {};
    return world->RayHits(origin, unit, distance);
}

}  // namespace nk
