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
bool Before(const Collider2D* a1, const Collider2D* b1, const Collider2D* a2, const Collider2D* b2) {
    if (a1->Serial() != a2->Serial()) return a1->Serial() < a2->Serial();
    return b1->Serial() < b2->Serial();
}

// Same object, or one object under the other: parts of one body never contact.
bool Related(const Collider2D& a, const Collider2D& b) {
    return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

bool FrontFirst(const Collider2D* a, const Collider2D* b) {
    float za = a->transform().Position().z, zb = b->transform().Position().z;
    if (za != zb) return za < zb;
    return a->Serial() > b->Serial();
}

std::vector<Collider2D*> Simulated(const std::vector<Collider2D*>& all) {
    std::vector<Collider2D*> out;
    out.reserve(all.size());
    for (auto* c : all)
        if (!c->gameObject().IsDestroyPending()) out.push_back(c);
    return out;
}
}  // namespace

Physics2D::Physics2D(Engine& engine) : _engine(engine) {
    _systemId = engine.AddSystem(EnginePhase::FixedStep, [this] { Step(); }, Engine::kOrderPhysics);
}

Physics2D::~Physics2D() { _engine.RemoveSystem(_systemId); }

Physics2D& Physics2D::Current() {
    return EngineLocal<Physics2D>::Current();
}

void Physics2D::Register(Collider2D* collider) {
    if (collider->_simulated) return;
    collider->_simulated = true;
    auto at =
        std::lower_bound(_colliders.begin(), _colliders.end(), collider,
                         [](const Collider2D* x, const Collider2D* y) { return x->Serial() < y->Serial(); });
    _colliders.insert(at, collider);
}

void Physics2D::Unregister(Collider2D* collider) {
    if (!collider->_simulated) return;
    collider->_simulated = false;
    std::erase(_colliders, collider);
    std::vector<Contact> ended;
    for (auto& contact : _contacts)
        if (contact.a == collider || contact.b == collider) ended.push_back(contact);
    std::erase_if(_contacts, [collider](const Contact& c) { return c.a == collider || c.b == collider; });
    for (auto& contact : ended) {
        if (contact.aTold) Tell(*contact.a, *contact.b, false);
        if (contact.bTold) Tell(*contact.b, *contact.a, false);
    }
}

std::vector<Physics2D::Contact>::iterator Physics2D::FindContact(const Collider2D* a, const Collider2D* b) {
    auto it =
        std::lower_bound(_contacts.begin(), _contacts.end(), a,
                         [b](const Contact& c, const Collider2D* key) { return Before(c.a, c.b, key, b); });
    return it != _contacts.end() && it->a == a && it->b == b ? it : _contacts.end();
}

std::vector<Physics2D::Contact>::const_iterator Physics2D::FindContact(const Collider2D* a,
                                                                       const Collider2D* b) const {
    return const_cast<Physics2D*>(this)->FindContact(a, b);
}

void Physics2D::Tell(Collider2D& self, Collider2D& other, bool enter) {
    GameObject& go = self.gameObject();
    if (go.IsDestroyPending()) return;
    if (enter) {
        self.TriggerEnter.Raise(other);
    } else {
        self.TriggerExit.Raise(other);
    }
    std::vector<std::pair<Component*, ITriggerHandler2D*>> handlers;
    for (auto& component : go.Components())
        if (auto* handler = dynamic_cast<ITriggerHandler2D*>(component.get()))
            handlers.emplace_back(component.get(), handler);
    for (auto& [component, bound] : handlers) {
        if (go.IsDestroyPending()) return;
        // A named copy: clang 14 cannot capture a structured binding in a lambda.
        ITriggerHandler2D* handler = bound;
        if (enter) {
            Engine::Guard(component, "OnTriggerEnter2D", [&] { handler->OnTriggerEnter2D(other); });
        } else {
            Engine::Guard(component, "OnTriggerExit2D", [&] { handler->OnTriggerExit2D(other); });
        }
    }
}

void Physics2D::Step() {
    struct Placed {
        Collider2D* collider;
        Shape2D shape;
    };
    std::vector<Placed> placed;
    placed.reserve(_colliders.size());
    for (auto* c : _colliders) placed.push_back({c, c->WorldShape()});

    // Sweep along x: indices in placed follow creation order, so (i < j) is (earlier, later).
    std::vector<int> byLeft(placed.size());
    for (size_t i = 0; i < placed.size(); ++i) byLeft[i] = static_cast<int>(i);
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [&](int a, int b) { return placed[a].shape.Bounds().x < placed[b].shape.Bounds().x; });
    std::vector<std::pair<int, int>> overlapping;
    for (size_t k = 0; k < byLeft.size(); ++k) {
        const Placed& p = placed[byLeft[k]];
        float right = p.shape.Bounds().Max().x;
        for (size_t m = k + 1; m < byLeft.size(); ++m) {
            const Placed& q = placed[byLeft[m]];
            if (q.shape.Bounds().x >= right) break;
            if (!p.shape.Overlaps(q.shape)) continue;
            if (Related(*p.collider, *q.collider)) continue;
            overlapping.emplace_back(std::min(byLeft[k], byLeft[m]), std::max(byLeft[k], byLeft[m]));
        }
    }
    std::sort(overlapping.begin(), overlapping.end());

    // Differences with the open contacts, both lists in pair order.
    std::vector<std::pair<Collider2D*, Collider2D*>> began, ended;
    size_t i = 0, j = 0;
    while (i < _contacts.size() || j < overlapping.size()) {
        if (j == overlapping.size()) {
            ended.emplace_back(_contacts[i].a, _contacts[i].b);
            ++i;
            continue;
        }
        Collider2D* na = placed[overlapping[j].first].collider;
        Collider2D* nb = placed[overlapping[j].second].collider;
        if (i == _contacts.size() || Before(na, nb, _contacts[i].a, _contacts[i].b)) {
            began.emplace_back(na, nb);
            ++j;
        } else if (Before(_contacts[i].a, _contacts[i].b, na, nb)) {
            ended.emplace_back(_contacts[i].a, _contacts[i].b);
            ++i;
        } else {
            ++i;
            ++j;
        }
    }

    // Handlers may enable, disable or destroy colliders: every change is checked against the
    // live contact list before it is told.
    for (auto& [a, b] : ended) {
        auto it = FindContact(a, b);
        if (it == _contacts.end()) continue;
        Contact contact = *it;
        _contacts.erase(it);
        if (contact.aTold) Tell(*a, *b, false);
        if (contact.bTold) Tell(*b, *a, false);
    }
    for (auto& [a, b] : began) {
        if (!a->_simulated || !b->_simulated || FindContact(a, b) != _contacts.end()) continue;
        auto at = std::lower_bound(
            _contacts.begin(), _contacts.end(), a,
            [b = b](const Contact& c, const Collider2D* key) { return Before(c.a, c.b, key, b); });
        _contacts.insert(at, Contact{a, b, true, false});
        Tell(*a, *b, true);
        auto it = FindContact(a, b);
        if (it == _contacts.end()) continue;
        it->bTold = true;
        Tell(*b, *a, true);
    }
}

bool Physics2D::AreTouching(const Collider2D& a, const Collider2D& b) const {
    const Collider2D* first = a.Serial() < b.Serial() ? &a : &b;
    const Collider2D* second = first == &a ? &b : &a;
    return FindContact(first, second) != _contacts.end();
}

std::vector<Collider2D*> Physics2D::Touching(const Collider2D& collider) const {
    std::vector<Collider2D*> out;
    for (auto& c : _contacts) {
        if (c.a == &collider) out.push_back(c.b);
        if (c.b == &collider) out.push_back(c.a);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->Serial() < y->Serial(); });
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> hits;
    auto* world = EngineLocal<Physics2D>::FindCurrent();
    if (!world) return hits;
    for (auto* c : Simulated(world->_colliders))
        if (c->OverlapPoint(point)) hits.push_back(c);
    std::stable_sort(hits.begin(), hits.end(), FrontFirst);
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    auto hits = OverlapPointAll(point);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance) {
    std::vector<RaycastHit2D> hits;
    auto* world = EngineLocal<Physics2D>::FindCurrent();
    Vector2 unit = direction.Normalized();
    if (!world || unit.SqrLength() == 0) return hits;
    for (auto* c : Simulated(world->_colliders)) {
        if (auto t = c->WorldShape().Raycast(origin, unit, distance))
            hits.push_back({c, origin + unit * *t, *t});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return FrontFirst(a.collider, b.collider);
    });
    return hits;
}

}  // namespace nk
