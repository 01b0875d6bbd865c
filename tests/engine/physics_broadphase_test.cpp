/*
 * Checks the contacts and queries of Physics2D on worlds of moving colliders. In the first four
 * tests a Journal subscribes to the colliders' trigger events while a Reference works out from all
 * pairs what the next step should tell. Both read the same list of colliders, and in each round
 * the Reference steps first, then the physics, and then the two sets of lines are compared in
 * exact order along with the contact counts. Draws supplies repeatable random numbers for the
 * random worlds. The later tests instead write out the expected lines by hand for narrower
 * situations, such as listeners added during a step, ancestors moved, colliders destroyed and long
 * travels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "engine/physics/Physics2D.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

using Lines = std::vector<std::string>;

const std::string& NameOf(const Collider2D& c) {
    return c.gameObject().Name();
}

// Every contact told, as "self+other" (enter) or "self-other" (exit), in the order told.
class Journal {
public:
    // Each collider is subscribed on its own side, so a contact between two watched colliders
    // gives two lines, one from each. The listeners keep pointers to this journal and the
    // collider, so the journal must stay where it is while events can still be raised.
    void Watch(Collider2D& collider) {
        collider.TriggerEnter.Subscribe([this, &collider](Collider2D& o) { Add(collider, "+", o); })
            .AddTo(collider);
        collider.TriggerExit.Subscribe([this, &collider](Collider2D& o) { Add(collider, "-", o); })
            .AddTo(collider);
    }
    // Empties the list as it hands it over, so a result holds only what was told since the
    // previous call. A test that skips a call finds the older lines mixed into its next
    // comparison.
    Lines Take() { return std::exchange(lines, {}); }
    Lines lines;

private:
    void Add(Collider2D& self, const char* sign, Collider2D& other) {
        lines.push_back(NameOf(self) + sign + NameOf(other));
    }
};

// Its own stream: the scenario never depends on the game's random draws.
class Draws {
public:
    explicit Draws(uint32_t seed) : _state(seed) {}
    // The state wraps at 32 bits, which is defined for unsigned numbers. Dropping the low 8 bits
    // leaves 24, which a float holds exactly, so the result runs from 0 to 16777215 / 16777216 and
    // never reaches 1.
    float Unit() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // Gives 0 to n - 1, the min holding the upper end whatever the float product rounds to. n must
    // be at least 1: for 0 the result is -1, which the callers would cast to a huge index.
    int Below(int n) { return std::min(n - 1, static_cast<int>(Unit() * static_cast<float>(n))); }
    // Uses up one draw whatever the outcome. Behind an && it draws only if the left side holds, so
    // the sequence then depends on the state of the world, which is itself repeatable for a given
    // seed.
    bool Chance(float p) { return Unit() < p; }

private:
    uint32_t _state;
};

// Asked both ways because either collider may be the ancestor. Two children of one parent are not
// related by this and can still contact each other.
bool Related(const Collider2D& a, const Collider2D& b) {
    return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

// Lower z comes first; at equal z the higher serial, the collider made later, wins. With A and
// then B made at the same z, B is in front. The serial settles ties, so the order doesn't depend
// on how the list was filled.
bool FrontFirst(const Collider2D* a, const Collider2D* b) {
    float za = a->transform().Position().z, zb = b->transform().Position().z;
    if (za != zb) return za < zb;
    return a->Serial() > b->Serial();
}

// The documented rules read the slow way: every pair of simulated colliders, each step.
class Reference {
public:
    using Key = std::pair<uint64_t, uint64_t>;

    // Keeps a reference to the caller's list, not a copy, so colliders added to it after
    // construction take part from the next call.
    explicit Reference(std::vector<Collider2D*>& all) : _all(all) {}

    // What the next step tells.
    Lines Step() {
        // Builds the set of pairs touching now, compares it with the set from the previous call,
        // and keeps the new one. It changes state, so it must be called exactly once for each
        // physics step, and before it, while the world is as the step will find it.
        std::set<Key> now;
        std::vector<Collider2D*> live = Live(false);
        for (size_t i = 0; i < live.size(); ++i) {
            Shape2D si = live[i]->WorldShape();
            for (size_t j = i + 1; j < live.size(); ++j) {
                if (!si.Overlaps(live[j]->WorldShape()) || Related(*live[i], *live[j])) continue;
                now.insert(KeyOf(*live[i], *live[j]));
            }
        }
        // Exits are listed before enters. Within each group the set's order rules: lower serial
        // first, then the higher, so pair (1, 9) comes before (2, 3). The physics has to tell its
        // contacts in this same order.
        Lines lines;
        for (const Key& k : _contacts)
            if (!now.count(k)) Both(lines, k, "-");
        for (const Key& k : now)
            if (!_contacts.count(k)) Both(lines, k, "+");
        _contacts = std::move(now);
        return lines;
    }

    // What disabling a collider tells at once.
    Lines Leave(const Collider2D& gone) {
        // Forgets the collider's pairs as it lists them, so the next Step does not tell the same
        // exits again. The set's order holds here too: for serial 5 with partners 2 and 7, the
        // pair (2, 5) is told before (5, 7).
        Lines lines;
        for (auto it = _contacts.begin(); it != _contacts.end();) {
            if (it->first == gone.Serial() || it->second == gone.Serial()) {
                Both(lines, *it, "-");
                it = _contacts.erase(it);
            } else {
                ++it;
            }
        }
        return lines;
    }

    std::vector<Collider2D*> PointHits(Vector2 p) const {
        std::vector<Collider2D*> hits;
        for (Collider2D* c : Live(true))
            if (c->WorldShape().Contains(p)) hits.push_back(c);
        std::stable_sort(hits.begin(), hits.end(), FrontFirst);
        return hits;
    }

    // The direction is normalised first, so the hit value is a distance in world units whatever
    // the length of the vector passed in. Nearest hits come first, and equal distances fall back
    // on the front-first order.
    std::vector<RaycastHit2D> RayHits(Vector2 origin, Vector2 direction, float distance) const {
        std::vector<RaycastHit2D> hits;
        Vector2 unit = direction.Normalized();
        for (Collider2D* c : Live(true))
            if (auto t = c->WorldShape().Raycast(origin, unit, distance))
                hits.push_back({c, origin + unit * *t, *t});
        std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            return FrontFirst(a.collider, b.collider);
        });
        return hits;
    }

    size_t ContactCount() const { return _contacts.size(); }

private:
    // Colliders waiting to be destroyed are left out for queries but still count for contacts.
    // Sorting by serial makes the result independent of the order of the caller's list.
    std::vector<Collider2D*> Live(bool queries) const {
        std::vector<Collider2D*> live;
        for (Collider2D* c : _all)
            if (c->IsSimulated() && !(queries && c->gameObject().IsDestroyPending())) live.push_back(c);
        std::sort(live.begin(), live.end(), [](auto* x, auto* y) { return x->Serial() < y->Serial(); });
        return live;
    }
    // Puts the lower serial first, so a pair has a single key whichever way round it is given.
    // Without that, one contact could be stored twice and told twice.
    static Key KeyOf(const Collider2D& a, const Collider2D& b) {
        return a.Serial() < b.Serial() ? Key{a.Serial(), b.Serial()} : Key{b.Serial(), a.Serial()};
    }
    // Tells both sides of a contact, the lower serial first: for Room made before Guest, an enter
    // gives "Room+Guest" and then "Guest+Room".
    void Both(Lines& lines, const Key& k, const char* sign) const {
        const std::string& a = NameBySerial(k.first);
        const std::string& b = NameBySerial(k.second);
        lines.push_back(a + sign + b);
        lines.push_back(b + sign + a);
    }
    const std::string& NameBySerial(uint64_t serial) const {
        for (Collider2D* c : _all)
            if (c->Serial() == serial) return NameOf(*c);
        // Static because the function returns a reference, which must stay valid after the call.
        static const std::string none = "?";
        return none;
    }

    // Raw pointers, not owned. They are followed at each call, so a listed collider must stay
    // alive as long as this object is used; the tests that use it switch colliders off and never
    // destroy them.
    std::vector<Collider2D*>& _all;
    // The contacts as of the last Step, less those removed by Leave. This is what the physics
    // should be holding at the same moment.
    std::set<Key> _contacts;
};

std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (auto* c : colliders) names.push_back(NameOf(*c));
    return names;
}

// Many colliders of every kind moved, turned, scaled, reparented, resized, switched off and on
// at random: every step's lines and every query against the slow reading.
TEST(PhysicsBroadphase, RandomWorldsTellWhatABruteForceReadingTells) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameHarness game;
        Journal journal;
        Draws draws(seed);
        std::vector<Collider2D*> all;
        std::vector<GameObject*> movers, parents;
        auto watch = [&](Collider2D& c) {
            journal.Watch(c);
            all.push_back(&c);
            return &c;
        };
        // Braces evaluate their parts from left to right, so x is drawn before y with any
        // compiler. Passing the two draws as ordinary function arguments would leave that order
        // open and the scenario could differ between builds.
        auto spot = [&] { return Vector2{draws.Range(-9, 9), draws.Range(-9, 9)}; };
        int named = 0;
        auto object = [&](Vector2 at, Transform* parent = nullptr) {
            auto* go = GameObject::Create("C" + std::to_string(++named), parent);
            go->transform().SetPosition(at);
            return go;
        };
        // Floor tiles on the cells' edges, so shapes meet exactly where cells do.
        for (int i = 0; i < 16; ++i) {
            // Below(9) gives 0 to 8, so centres fall on even numbers from -8 to 8. A tile at -8
            // covers -9 to -7 and one at -6 covers -7 to -5: they share the edge at -7 exactly.
            // Two tiles may also land on the same place.
            Vector2 at{static_cast<float>(2 * draws.Below(9) - 8),
                       static_cast<float>(2 * draws.Below(9) - 8)};
            watch(object(at)->AddComponent<BoxCollider2D>(Vector2{2, 2}));
        }
        for (int i = 0; i < 8; ++i) {
            auto* go = object(spot());
            go->transform().SetRotation(draws.Range(0, 90));
            watch(go->AddComponent<BoxCollider2D>(Vector2{draws.Range(0.5f, 3), draws.Range(0.5f, 3)}));
        }
        for (int i = 0; i < 8; ++i)
            watch(object(spot())->AddComponent<CircleCollider2D>(draws.Range(0.2f, 1.5f)));
        // Bodies with parts: a parent's collider and its children's never contact.
        for (int i = 0; i < 5; ++i) {
            auto* parent = object(spot());
            parents.push_back(parent);
            watch(parent->AddComponent<CircleCollider2D>(0.6f));
            auto* arm = object({}, &parent->transform());
            arm->transform().SetLocalPosition({1.5f, 0, 0});
            auto& reach = arm->AddComponent<BoxCollider2D>(Vector2{1, 0.4f});
            reach.SetOffset({0.3f, 0});
            watch(reach);
            auto* hand = object({}, &arm->transform());
            // The z of -1 puts the hand in front of its arm, so the query order is tested by depth
            // as well as by serial.
            hand->transform().SetLocalPosition({1, 0.5f, -1});
            watch(hand->AddComponent<CircleCollider2D>(0.3f));
        }
        for (int i = 0; i < 20; ++i) {
            auto* go = object(spot());
            movers.push_back(go);
            if (i % 3 == 0) {
                watch(go->AddComponent<BoxCollider2D>(Vector2{0.8f, 0.6f}));
            } else {
                watch(go->AddComponent<CircleCollider2D>(0.3f));
            }
            // True for i of 0, 7 and 14. Both colliders carry the name of their object, so their
            // lines look alike in the journal; the contact count and the ray hits, compared by
            // pointer, still tell them apart.
            if (i % 7 == 0) watch(go->AddComponent<CircleCollider2D>(0.9f));  // two on one object
        }
        // Kept out of the grid: one too large for it, one too far out, one with no area.
        watch(object({0, 0})->AddComponent<BoxCollider2D>(Vector2{700, 700}));
        // Neighbouring floats are 65536 apart at this distance, so the small random moves below
        // are lost in rounding. Only a jump to a new spot brings this one near the others, and a
        // later draw can send it out again.
        auto* far = object({1e12f, 0});
        watch(far->AddComponent<CircleCollider2D>(1.0f));
        movers.push_back(far);
        watch(object(spot())->AddComponent<CircleCollider2D>(0.0f));

        Reference reference(all);
        auto& physics = Physics2D::Current();
        for (int step = 0; step < 240; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            for (auto* go : movers) {
                Transform& t = go->transform();
                // About 5 in 100 movers jump anywhere, 57 in 100 shift by up to 0.4 on each axis,
                // and the other 38 stay put, so a step sees long moves, short moves and stillness
                // together.
                if (draws.Chance(0.05f)) {
                    t.SetPosition(spot());
                } else if (draws.Chance(0.6f)) {
                    Vector2 p =
                        t.Position().XY() + Vector2{draws.Range(-0.4f, 0.4f), draws.Range(-0.4f, 0.4f)};
                    // Snaps to halves, for example 3.3 to 3.5 or 6.9 to 7, so that some movers
                    // come to sit exactly on tile edges.
                    if (draws.Chance(0.2f)) p = {std::round(p.x * 2) / 2, std::round(p.y * 2) / 2};
                    t.SetPosition(p);
                }
            }
            if (draws.Chance(0.05f)) far->transform().SetPosition(Vector2{1e12f, 0});
            for (auto* parent : parents) {
                Transform& t = parent->transform();
                if (draws.Chance(0.3f))
                    t.SetPosition(t.Position().XY() + Vector2{draws.Range(-0.5f, 0.5f), 0});
                if (draws.Chance(0.3f)) t.SetRotation(draws.Range(0, 360));
                if (draws.Chance(0.1f)) t.SetLocalScale(draws.Range(0.5f, 1.6f));
                // Child 0 is the arm: movers are only ever hung under other movers, so these
                // parents gain no further children. The hand hangs under the arm and swings with
                // it.
                if (draws.Chance(0.1f)) t.GetChild(0)->SetLocalRotation(draws.Range(-45, 45));
            }
            if (draws.Chance(0.2f)) {
                // A collider switched off leaves at once; on again, it counts from the next step.
                Collider2D* c = all[static_cast<size_t>(draws.Below(static_cast<int>(all.size())))];
                if (c->IsSimulated()) {
                    // Worked out before the collider is switched off, because the exits are told
                    // inside SetEnabled. The journal was emptied after the last step, so it must
                    // hold these lines and no others.
                    Lines expected = reference.Leave(*c);
                    c->SetEnabled(false);
                    ASSERT_EQ(journal.Take(), expected) << "disabling " << NameOf(*c);
                } else {
                    c->SetEnabled(true);
                }
            }
            // Only colliders switched off use up a draw here. Without this loop, colliders could
            // come back only when the draw above happened to pick them again, and the world would
            // thin out as the steps go on.
            for (Collider2D* c : all)
                if (!c->IsSimulated() && !c->Enabled() && draws.Chance(0.05f)) c->SetEnabled(true);
            // Leaving one off the size keeps out the last mover, the one placed far away: with 21
            // movers the index runs from 0 to 19. A mover that already has a parent is let go,
            // whatever carrier was drawn.
            if (draws.Chance(0.1f)) {
                // Carried by another mover, or let go: parts of one body stop touching.
                GameObject* go =
                    movers[static_cast<size_t>(draws.Below(static_cast<int>(movers.size()) - 1))];
                GameObject* carrier =
                    movers[static_cast<size_t>(draws.Below(static_cast<int>(movers.size()) - 1))];
                go->transform().SetParent(go->transform().Parent() ? nullptr : &carrier->transform());
            }
            if (draws.Chance(0.1f)) {
                // The size check leaves the 700-wide box alone. Any circle can be picked, even the
                // one made with radius 0, which has an area from then on.
                Collider2D* c = all[static_cast<size_t>(draws.Below(static_cast<int>(all.size())))];
                if (auto* circle = dynamic_cast<CircleCollider2D*>(c))
                    circle->SetRadius(draws.Range(0.1f, 1.2f));
                if (auto* box = dynamic_cast<BoxCollider2D*>(c); box && box->Size().x < 100)
                    box->SetOffset({draws.Range(-0.5f, 0.5f), 0});
            }
            // Asked after the moves but before the step, so the queries must already see the new
            // places while the contacts are still those of the previous step.
            for (int q = 0; q < 6; ++q) {
                Vector2 p = spot();
                if (q % 2 == 0) p = {std::round(p.x), std::round(p.y)};  // on cell edges and tile corners
                ASSERT_EQ(Names(Physics2D::OverlapPointAll(p)), Names(reference.PointHits(p)))
                    << "at " << p.x << ", " << p.y;
            }
            for (int q = 0; q < 2; ++q) {
                Vector2 origin = spot();
                // The first ray has a random direction and length; the second runs straight along
                // x, with a y part of exactly 0.
                Vector2 direction = q == 0 ? Vector2{draws.Range(-1, 1), draws.Range(-1, 1)} : Vector2{1, 0};
                float distance =
                    draws.Chance(0.5f) ? std::numeric_limits<float>::infinity() : draws.Range(0, 12);
                auto got = Physics2D::RaycastAll(origin, direction, distance);
                auto want = reference.RayHits(origin, direction, distance);
                // Must stop the test on a mismatch, since the loop below indexes both lists by the
                // length of the first.
                ASSERT_EQ(got.size(), want.size());
                for (size_t k = 0; k < got.size(); ++k) {
                    EXPECT_EQ(got[k].collider, want[k].collider) << k;
                    // Compared for equality, without a tolerance: the physics must reach the very
                    // same float as the slow reading, because ties in distance decide the order of
                    // hits.
                    EXPECT_EQ(got[k].distance, want[k].distance) << k;
                }
            }
            Lines expected = reference.Step();
            physics.Step();
            ASSERT_EQ(journal.Take(), expected);
            ASSERT_EQ(physics.ContactCount(), reference.ContactCount());
        }
    }
}

// A crowd appears on one spot (every pair meets in one step) and walks apart (pairs part by the
// hundred), with newcomers, leavers and colliders switched off and on so that creation order and
// the world's own order of colliders differ: every step's lines against the slow reading.
TEST(PhysicsBroadphase, ACrowdOnOneSpotMeetsAndPartsAsABruteForceReadingTells) {
    for (uint32_t seed : {7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameHarness game;
        Journal journal;
        Draws draws(seed);
        std::vector<Collider2D*> all;
        struct Walker {
            GameObject* go;
            Vector2 velocity;
        };
        std::vector<Walker> walkers;
        int named = 0;
        const Vector2 spot{2, 2};  // on a corner of cells, so the crowd spans four
        auto add = [&](Vector2 at, bool box) {
            auto* go = GameObject::Create("W" + std::to_string(++named));
            go->transform().SetPosition(at);
            // The cast gives both branches one type. Pointers to two different collider classes
            // have no common type of their own, so the conditional would not compile without it.
            Collider2D* c = box ? static_cast<Collider2D*>(&go->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f}))
                                : &go->AddComponent<CircleCollider2D>(0.3f);
            journal.Watch(*c);
            all.push_back(c);
            float a = draws.Range(0, 6.2831853f);
            // Each walker keeps one direction and covers 0.01 to 0.08 a step. Two circles leaving
            // in opposite directions at full speed are 0.64 apart after four steps, past their 0.6
            // of radii, while slow or parallel ones stay together far longer.
            walkers.push_back({go, Vector2{std::cos(a), std::sin(a)} * draws.Range(0.01f, 0.08f)});
        };
        // Things standing about, made first, so their pairs with the crowd come before its own.
        for (int i = 0; i < 6; ++i) {
            auto* go = GameObject::Create("S" + std::to_string(i));
            go->transform().SetPosition(spot + Vector2{draws.Range(-1.5f, 1.5f), draws.Range(-1.5f, 1.5f)});
            auto& c = go->AddComponent<BoxCollider2D>(Vector2{draws.Range(0.5f, 2), draws.Range(0.5f, 2)});
            journal.Watch(c);
            all.push_back(&c);
        }
        for (int i = 0; i < 60; ++i) add(spot, i % 4 == 0);
        // Off and on again: these go to the end of the world's list, out of creation order.
        for (int i = 0; i < 60; i += 3) {
            // The six standing things come first in the list, so 6 + i is walker i. No step has
            // run yet, so switching off here ends no contacts.
            all[static_cast<size_t>(6 + i)]->SetEnabled(false);
            all[static_cast<size_t>(6 + i)]->SetEnabled(true);
        }

        // Sorts by serial itself, so it knows nothing of the world's own order. If the physics
        // told contacts in that order instead, the lines would differ.
        Reference reference(all);
        auto& physics = Physics2D::Current();
        for (int step = 0; step < 120; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            // Nobody moves before the first step, so all 60 walkers share one point and make 60 *
            // 59 / 2 = 1770 contacts among themselves at once, besides those with the standing
            // things.
            if (step > 0) {
                for (auto& w : walkers)
                    if (!w.go->IsDestroyPending())
                        w.go->transform().SetPosition(w.go->transform().Position().XY() + w.velocity);
            }
            // Runs at steps 10, 30 and so on up to 110, after the walkers have moved. The
            // newcomers therefore stand exactly on the spot when judged, and make 25 * 24 / 2 =
            // 300 contacts of their own.
            if (step % 20 == 10) {
                // Newcomers on the spot meet whoever is still there, all in one step.
                for (int i = 0; i < 25; ++i) add(spot, i % 5 == 0);
            }
            if (step % 20 == 15) {
                // Some leave: their contacts end at once, in pair order.
                for (int i = 0; i < 3; ++i) {
                    Collider2D* c = all[static_cast<size_t>(draws.Below(static_cast<int>(all.size())))];
                    // A collider may be drawn twice or be off already. It has no contacts left to
                    // end, so it is passed over and fewer than three may leave.
                    if (!c->IsSimulated()) continue;
                    Lines expected = reference.Leave(*c);
                    c->SetEnabled(false);
                    ASSERT_EQ(journal.Take(), expected) << "disabling " << NameOf(*c);
                }
            }
            if (step % 20 == 18)
                for (Collider2D* c : all)
                    if (!c->IsSimulated() && draws.Chance(0.5f)) c->SetEnabled(true);
            Lines expected = reference.Step();
            physics.Step();
            ASSERT_EQ(journal.Take(), expected);
            ASSERT_EQ(physics.ContactCount(), reference.ContactCount());
            for (Collider2D* c : all) {
                if (!c->IsSimulated()) continue;
                // A contact must be known from both ends: whoever is listed as touching this
                // collider has to report touching it too.
                for (Collider2D* other : physics.Touching(*c)) ASSERT_TRUE(other->IsTouching(*c));
            }
        }
    }
}

// A crowd meets on one spot and walks apart, leaving its contacts freed in no order; a second
// crowd on the same spot makes as many again in one step: every step against the slow reading.
TEST(PhysicsBroadphase, ASecondCrowdWhereTheFirstPartedTellsAsABruteForceReadingTells) {
    GameHarness game;
    Journal journal;
    Draws draws(11);
    std::vector<Collider2D*> all;
    std::vector<std::pair<GameObject*, Vector2>> walkers;
    int named = 0;
    auto crowd = [&](Vector2 spot, int count) {
        for (int i = 0; i < count; ++i) {
            auto* go = GameObject::Create("W" + std::to_string(++named));
            // Centres lie within 0.2 of the spot on each axis, so two are at most 0.57 apart, less
            // than the 0.6 of their radii. A crowd judged before it moves thus touches in full: 70
            // * 69 / 2 = 2415 pairs.
            go->transform().SetPosition(spot + Vector2{draws.Range(-0.2f, 0.2f), draws.Range(-0.2f, 0.2f)});
            auto& c = go->AddComponent<CircleCollider2D>(0.3f);
            journal.Watch(c);
            all.push_back(&c);
            float a = draws.Range(0, 6.2831853f);
            walkers.push_back({go, Vector2{std::cos(a), std::sin(a)} * draws.Range(0.05f, 0.12f)});
        }
    };
    // The list is still empty here. Both crowds are picked up later through the reference to it.
    Reference reference(all);
    auto& physics = Physics2D::Current();
    crowd({3, 3}, 70);
    for (int step = 0; step < 80; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (auto& [go, velocity] : walkers)
            go->transform().SetPosition(go->transform().Position().XY() + velocity);
        // Added after the moves, so this crowd is judged where it was placed. By now the first has
        // made 41 moves of at least 0.05, about 2 or more from where each began, so none of it
        // touches the newcomers.
        if (step == 40) crowd({3, 3}, 70);
        Lines expected = reference.Step();
        physics.Step();
        ASSERT_EQ(journal.Take(), expected);
        ASSERT_EQ(physics.ContactCount(), reference.ContactCount());
    }
}

// Moves chosen to meet the step's shortcuts (a move that keeps its cells, a pair of movers
// judged from one side, contacts all found again so the links get no second look, bodies told
// apart by their top ancestor): every step against the slow reading.
TEST(PhysicsBroadphase, ScriptedMovesTellWhatABruteForceReadingTells) {
    struct Move {
        int who;  // index into the movers, or -1 to carry mover 0's body under mover 2 and back
        Vector2 to;
    };
    struct Case {
        const char* what;
        // One inner list is one step: its moves are made in order and judged together. In the
        // second case A and B go from 0.5 apart to about 1.3 apart by two moves, and their contact
        // must end just once.
        std::vector<std::vector<Move>> steps;
    };
    // Movers: A at (0.5, 0.5), B at (1.0, 0.5), C at (5, 5), all radius 0.3, in cell (0, 0) but C.
    // A wall (box) covers x 1.2..1.8 inside the same cell; a floor spans everything near.
    const Case cases[] = {
        {"moving within its cells in and out of the wall",
         {{{1, {1.3f, 0.5f}}}, {{1, {0.6f, 0.5f}}}, {{1, {1.7f, 1.5f}}}, {{1, {1.0f, 1.0f}}}}},
        {"two movers leave each other in one step, keeping the floor",
         {{{0, {0.3f, 0.4f}}, {1, {1.6f, 0.6f}}}, {{0, {0.8f, 0.4f}}, {1, {1.0f, 0.4f}}},
          {{1, {0.6f, 1.4f}}, {0, {0.6f, 0.2f}}}}},
        {"one leaves a partner and meets another in the same step",
         {{{2, {1.4f, 0.5f}}}, {{0, {1.0f, 1.0f}}, {1, {0.4f, 0.4f}}, {2, {1.3f, 1.2f}}},
          {{2, {0.7f, 0.3f}}, {0, {1.5f, 0.5f}}}, {{0, {0.5f, 0.5f}}, {1, {1.0f, 0.5f}}, {2, {5, 5}}}}},
        {"a body carried under another mover and let go",
         {{{2, {0.7f, 0.9f}}}, {{-1, {}}}, {{2, {1.2f, 0.9f}}}, {{-1, {}}}, {{0, {0.8f, 0.9f}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness game;
        Journal journal;
        std::vector<Collider2D*> all;
        auto watch = [&](Collider2D& collider) {
            journal.Watch(collider);
            all.push_back(&collider);
        };
        auto* floor = GameObject::Create("Floor");
        // Covers -0.75 to 2.75 on both axes, so A and B start on the floor while C at (5, 5)
        // starts clear of it and meets it when it comes near.
        floor->transform().SetPosition(Vector2{1, 1});
        watch(floor->AddComponent<BoxCollider2D>(Vector2{3.5f, 3.5f}));
        auto* wall = GameObject::Create("Wall");
        wall->transform().SetPosition(Vector2{1.5f, 0.5f});
        watch(wall->AddComponent<BoxCollider2D>(Vector2{0.6f, 0.6f}));
        std::vector<GameObject*> movers;
        const Vector2 starts[] = {{0.5f, 0.5f}, {1.0f, 0.5f}, {5, 5}};
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            auto* go = GameObject::Create(names[i]);
            go->transform().SetPosition(starts[i]);
            watch(go->AddComponent<CircleCollider2D>(0.3f));
            movers.push_back(go);
        }
        // A's body: a hand held out under it, whose top ancestor changes when A is carried.
        auto& hand = movers[0]->AddChild("Hand");
        // With A at (0.5, 0.5) the hand is at (0.9, 0.9), where it touches B at the start, though
        // A and the hand themselves can never contact.
        hand.transform().SetLocalPosition({0.4f, 0.4f, 0});
        watch(hand.AddComponent<CircleCollider2D>(0.2f));

        Reference reference(all);
        auto& physics = Physics2D::Current();
        // A failed ASSERT returns only from this lambda, so the remaining scripted moves still
        // run.
        auto step = [&] {
            Lines expected = reference.Step();
            physics.Step();
            ASSERT_EQ(journal.Take(), expected);
            ASSERT_EQ(physics.ContactCount(), reference.ContactCount());
        };
        // Settles the contacts of the starting places, so that the scripted steps are judged by
        // their changes alone.
        step();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            for (const Move& m : c.steps[i]) {
                if (m.who < 0) {
                    Transform& a = movers[0]->transform();
                    // The first such move hangs A under C and the next lets it go. In the last
                    // case C at (0.7, 0.9) is 0.45 from A and touches it; once A hangs under C
                    // they are one body and the contact has to end.
                    a.SetParent(a.Parent() ? nullptr : &movers[2]->transform());
                } else {
                    movers[static_cast<size_t>(m.who)]->transform().SetPosition(m.to);
                }
            }
            step();
        }
    }
}

// Tells its contacts into a shared list, by its own name.
class Listener : public Component, public ITriggerHandler2D {
public:
    // Takes a name of its own instead of the object's, so several listeners on one object can be
    // told apart. The list is held by reference and must outlive the component.
    Listener(std::string name, Lines& lines) : _name(std::move(name)), _lines(lines) {}
    void OnTriggerEnter2D(Collider2D& other) override { _lines.push_back(_name + "+" + NameOf(other)); }
    void OnTriggerExit2D(Collider2D& other) override { _lines.push_back(_name + "-" + NameOf(other)); }

private:
    std::string _name;
    Lines& _lines;
};

// Makes two quiet colliders listen, from inside its first enter.
class Recruiter : public Component, public ITriggerHandler2D {
public:
    Recruiter(Collider2D& listened, GameObject& given, Lines& lines)
        : _listened(listened), _given(given), _lines(lines) {}
    void OnTriggerEnter2D(Collider2D&) override {
        // Only the first enter recruits. Later ones would otherwise subscribe again and double the
        // lines.
        if (std::exchange(_done, true)) return;
        // Local names for the members, so the listener below refers to the list and the collider
        // themselves and not to this component.
        Lines& lines = _lines;
        Collider2D& listened = _listened;
        listened.TriggerEnter.Subscribe([&lines, &listened](Collider2D& o) {
            lines.push_back(NameOf(listened) + "+" + NameOf(o));
        }).AddTo(listened);
        _given.AddComponent<Listener>(_given.Name(), _lines);
    }
    void OnTriggerExit2D(Collider2D&) override {}

private:
    Collider2D& _listened;
    GameObject& _given;
    Lines& _lines;
    bool _done = false;
};

// Sides with no one to tell are passed over quickly; one made to listen in the middle of a step,
// by a handler component or by an event's listener, hears every enter after that.
TEST(PhysicsBroadphase, AQuietSideMadeToListenInTheMiddleOfAStepIsToldFromThen) {
    for (bool byComponent : {true, false}) {
        SCOPED_TRACE(byComponent ? "by a handler component" : "by an event listener");
        GameHarness game;
        Lines lines;
        std::vector<Collider2D*> crowd;
        for (const char* name : {"Q1", "Q2", "Q3", "Q4", "Q5"})
            crowd.push_back(&GameObject::Create(name)->AddComponent<CircleCollider2D>(1.0f));
        auto* last = GameObject::Create("Z");
        auto& z = last->AddComponent<CircleCollider2D>(1.0f);
        bool done = false;
        // Pairs go (Q1,Q2) ... (Q1,Z), (Q2,Q3) ...: Q3 and Q4 have been passed over by the time Z's
        // first enter recruits them.
        if (byComponent) {
            // Q3 is made to listen through its event and Q4 through a component. The other branch
            // does the same from an event listener on Z, so the two runs expect the same lines.
            last->AddComponent<Recruiter>(*crowd[2], crowd[3]->gameObject(), lines);
        } else {
            z.TriggerEnter.Subscribe([&](Collider2D&) {
                if (std::exchange(done, true)) return;
                crowd[2]->TriggerEnter.Subscribe([&](Collider2D& o) { lines.push_back("Q3+" + NameOf(o)); })
                    .AddTo(*crowd[2]);
                crowd[3]->gameObject().AddComponent<Listener>("Q4", lines);
            }).AddTo(z);
        }
        Physics2D::Current().Step();
        // Six colliders at one place make 15 pairs, and Z's first enter comes with the fifth, (Q1,
        // Z). The enters of Q3 and Q4 with Q1 are past by then and stay untold; from (Q2, Q3) on,
        // each enter of these two appears.
        EXPECT_EQ(lines, (Lines{"Q3+Q2", "Q4+Q2", "Q3+Q4", "Q4+Q3", "Q3+Q5", "Q3+Z", "Q4+Q5", "Q4+Z"}));
    }
}

TEST(PhysicsBroadphase, AColliderMovedByItsAncestorsIsPlacedAgain) {
    GameHarness game;
    Journal journal;
    auto& wall = GameObject::Create("Wall")->AddComponent<BoxCollider2D>(Vector2{1, 6});
    wall.transform().SetPosition(Vector2{5, 0});
    journal.Watch(wall);
    auto* body = GameObject::Create("Body");
    auto* arm = &body->AddChild("Arm");
    arm->transform().SetLocalPosition({2, 0, 0});
    auto& fist = arm->AddChild("Fist").AddComponent<CircleCollider2D>(0.5f);
    journal.Watch(fist);
    auto& physics = Physics2D::Current();
    physics.Step();
    EXPECT_TRUE(journal.Take().empty());

    struct Move {
        const char* what;
        void (*apply)(GameObject& body, GameObject& arm);
        Lines told;
    };
    // The wall covers x 4.5 to 5.5, and the fist of radius 0.5 starts at (2, 0). The moves build
    // on each other: the fist goes to (5, 0), then (3, 2), back to (5, 0), shrinks to radius 0.1
    // at (3.4, 0), and grows to radius 0.6 at (5.4, 0).
    const Move moves[] = {
        {"the grandparent steps in",
         [](GameObject& b, GameObject&) {
             b.transform().SetPosition(Vector2{3, 0});
         },
         {"Wall+Fist", "Fist+Wall"}},
        {"the parent holds the fist up",
         [](GameObject&, GameObject& a) {
             a.transform().SetLocalPosition({0, 2, 0});
         },
         {"Wall-Fist", "Fist-Wall"}},
        {"the grandparent turns it back",
         [](GameObject& b, GameObject&) { b.transform().SetRotation(-90); },
         {"Wall+Fist", "Fist+Wall"}},
        {"shrunk out of reach",
         [](GameObject& b, GameObject&) { b.transform().SetLocalScale(0.2f); },
         {"Wall-Fist", "Fist-Wall"}},
        {"grown into it",
         [](GameObject& b, GameObject&) { b.transform().SetLocalScale(1.2f); },
         {"Wall+Fist", "Fist+Wall"}},
        {"carried off by another parent",
         [](GameObject&, GameObject& a) {
             // The arm keeps its local place of (0, 2) under the new parent and not its place in
             // the world, which is what takes the fist out of the wall.
             a.transform().SetParent(&GameObject::Create("Carrier")->transform(), false);
         },
         {"Wall-Fist", "Fist-Wall"}},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        move.apply(*body, *arm);
        // Queries see the new place at once; contacts wait for the step.
        bool onWall = fist.WorldShape().Overlaps(wall.WorldShape());
        Vector2 centre = fist.WorldShape().Center();
        // Holds even where the wall covers the same point: the fist was made later and lies at the
        // same z, so it is in front.
        EXPECT_EQ(Physics2D::OverlapPoint(centre), &fist);
        EXPECT_TRUE(journal.Take().empty());
        physics.Step();
        EXPECT_EQ(journal.Take(), move.told);
        EXPECT_EQ(fist.IsTouching(wall), onWall);
    }
}

TEST(PhysicsBroadphase, AStillColliderSwitchedOnLaterMeetsWhatStandsInIt) {
    GameHarness game;
    Journal journal;
    auto& sleeper = GameObject::Create("Sleeper")->AddComponent<CircleCollider2D>(0.3f);
    journal.Watch(sleeper);
    auto& bed = GameObject::Create("Bed")->AddComponent<BoxCollider2D>(Vector2{1, 2});
    bed.SetEnabled(false);
    journal.Watch(bed);
    auto* hidden = GameObject::Create("Trap");
    hidden->SetActive(false);
    auto& trap = hidden->AddComponent<CircleCollider2D>(1.0f);
    journal.Watch(trap);
    auto& physics = Physics2D::Current();
    // Several steps with nothing moving, so the world has settled before anything is switched on.
    // The colliders that are off must leave no trace in contacts or queries.
    for (int i = 0; i < 5; ++i) physics.Step();
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &sleeper);

    bed.SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u) << "queries see it at once";
    EXPECT_TRUE(journal.Take().empty());
    // Neither collider has moved since the start; being switched on must by itself be enough for
    // the step to look for contacts. The sleeper was made first, so its line leads.
    physics.Step();
    EXPECT_EQ(journal.Take(), (Lines{"Sleeper+Bed", "Bed+Sleeper"}));
    hidden->SetActive(true);
    physics.Step();
    EXPECT_EQ(journal.Take(), (Lines{"Sleeper+Trap", "Trap+Sleeper", "Bed+Trap", "Trap+Bed"}));
    // The contacts are old by now, so a further step has nothing to tell.
    physics.Step();
    EXPECT_TRUE(journal.Take().empty());
}

TEST(PhysicsBroadphase, ADestroyedCollidersContactsEndInPairOrderAndLeaveNothingBehind) {
    GameHarness game;
    Journal journal;
    auto make = [&](const char* name, Vector2 at, float radius) -> CircleCollider2D& {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto& c = go->AddComponent<CircleCollider2D>(radius);
        journal.Watch(c);
        return c;
    };
    make("Early", {-1, 0}, 0.5f);
    auto& gone = make("Gone", {0, 0}, 1.0f);
    // Made between Gone and Late, so its serial falls between theirs. It lies inside Gone but is
    // its child, which is why Gone touches three colliders below and not four.
    auto& part = gone.gameObject().AddChild("Part").AddComponent<CircleCollider2D>(0.8f);
    journal.Watch(part);
    make("Late", {1, 0}, 0.5f);
    make("Later", {0, 1}, 0.5f);
    game.Frames(1);
    journal.Take();
    ASSERT_EQ(Physics2D::Current().Touching(gone).size(), 3u);

    Destroy(&gone.gameObject());
    // The frame carries out the destruction. The child goes with its parent, leaving three
    // colliders of five.
    game.Frames(1);
    // Gone's pairs in pair order, then its part's, heard only by the others.
    EXPECT_EQ(journal.Take(),
              (Lines{"Early-Gone", "Late-Gone", "Later-Gone", "Early-Part", "Late-Part", "Later-Part"}));
    EXPECT_EQ(Physics2D::Current().ColliderCount(), 3u);

    // Something new in the same place meets only what is there.
    auto& next = make("Next", {0, 0}, 1.0f);
    game.Frames(1);
    EXPECT_EQ(journal.Take(),
              (Lines{"Early+Next", "Next+Early", "Late+Next", "Next+Late", "Later+Next", "Next+Later"}));
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Next"}));
    (void)next;
}

// Jumps away from its contacts inside its own enter: the step goes on as it was read, and the
// move is judged at the next one.
class JumpOnEnter : public Component, public ITriggerHandler2D {
public:
    // Runs at each enter, but the place is the same every time, so the second call changes
    // nothing.
    void OnTriggerEnter2D(Collider2D&) override { transform().SetPosition(Vector2{50, 50}); }
    void OnTriggerExit2D(Collider2D&) override {}
};

TEST(PhysicsBroadphase, AMoveInsideAHandlerIsJudgedAtTheNextStep) {
    GameHarness game;
    Journal journal;
    auto* mine = GameObject::Create("Mine");
    mine->transform().SetPosition(Vector2{20, 0});
    auto& mineCollider = mine->AddComponent<CircleCollider2D>(0.5f);
    mine->AddComponent<JumpOnEnter>();
    journal.Watch(mineCollider);
    for (const char* name : {"A", "B"})
        journal.Watch(GameObject::Create(name)->AddComponent<BoxCollider2D>(Vector2{2, 2}));
    auto& physics = Physics2D::Current();
    physics.Step();
    EXPECT_EQ(journal.Take(), (Lines{"A+B", "B+A"}));
    mine->transform().SetPosition(Vector2{0, 0});
    physics.Step();
    // The handler has already moved Mine to (50, 50) at its first enter, with A, yet the pair with
    // B is still told because the step had read it as touching. The exits follow one step later.
    EXPECT_EQ(journal.Take(), (Lines{"Mine+A", "A+Mine", "Mine+B", "B+Mine"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject().Name(), "B");
    physics.Step();
    EXPECT_EQ(journal.Take(), (Lines{"Mine-A", "A-Mine", "Mine-B", "B-Mine"}));
}


// A component that handles no triggers, added between listeners to show that it is passed over and
// does not disturb their order.
class Quiet final : public Component {};

// The handlers told are the object's components at the time of telling, in their order, as
// they come and go between contacts.
TEST(PhysicsBroadphase, HandlersAddedAndRemovedBetweenContactsAreToldAsTheObjectHasThem) {
    GameHarness game;
    Lines lines;
    auto* walker = GameObject::Create("Walker");
    walker->AddComponent<CircleCollider2D>(0.5f);
    auto& first = walker->AddComponent<Listener>("first", lines);
    GameObject::Create("Box")->AddComponent<BoxCollider2D>(Vector2{2, 2});
    // Moves the walker, runs one frame so a step judges the move, and hands back what was told,
    // leaving the list empty for the next visit.
    auto visit = [&](Vector2 at) {
        walker->transform().SetPosition(at);
        game.Frames(1);
        return std::exchange(lines, {});
    };
    EXPECT_EQ(visit({0, 0}), (Lines{"first+Box"}));
    walker->AddComponent<Quiet>();
    walker->AddComponent<Listener>("second", lines);
    // The second listener was added while the contact stood. It never heard the enter but does
    // hear the exit, because handlers are looked up when the exit is told.
    EXPECT_EQ(visit({10, 0}), (Lines{"first-Box", "second-Box"}));
    // Destruction takes effect in the frame that follows, so a frame is run before the next visit.
    // The walker is away from the box, so nothing is told meanwhile.
    Destroy(&first);
    game.Frames(1);
    walker->AddComponent<Quiet>();
    EXPECT_EQ(visit({0, 0}), (Lines{"second+Box"}));
    walker->AddComponent<Listener>("third", lines);
    EXPECT_EQ(visit({10, 0}), (Lines{"second-Box", "third-Box"}));
}

// A wanderer crossing thousands of cells empties them behind it: the grid starts again and
// nothing is lost.
TEST(PhysicsBroadphase, AWandererFarAndWideLeavesContactsAsTheyWere) {
    GameHarness game;
    Journal journal;
    auto& room = GameObject::Create("Room")->AddComponent<BoxCollider2D>(Vector2{6, 6});
    auto& guest = GameObject::Create("Guest")->AddComponent<CircleCollider2D>(0.5f);
    auto& wanderer = GameObject::Create("Wanderer")->AddComponent<CircleCollider2D>(0.5f);
    for (Collider2D* c : {static_cast<Collider2D*>(&room), static_cast<Collider2D*>(&guest),
                          static_cast<Collider2D*>(&wanderer)})
        journal.Watch(*c);
    auto& physics = Physics2D::Current();
    physics.Step();
    EXPECT_EQ(journal.Take(), (Lines{"Room+Guest", "Guest+Room", "Room+Wanderer", "Wanderer+Room",
                                     "Guest+Wanderer", "Wanderer+Guest"}));
    wanderer.transform().SetPosition(Vector2{1000, 1000});
    physics.Step();
    journal.Take();
    // Visits 12000 different places 3 apart, x from 1000 to 1297 and y from 0 to 357, with a step
    // at each. All lie far from the room, so no line may be told on the way.
    for (int i = 0; i < 12000; ++i) {
        wanderer.transform().SetPosition(
            Vector2{1000 + 3.0f * static_cast<float>(i % 100), 3.0f * static_cast<float>(i / 100)});
        physics.Step();
    }
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_TRUE(room.IsTouching(guest));
    // Guest leads because it was made after Room and lies at the same z.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Guest", "Room"}));
    // Back at x 2 the wanderer is inside the room, which reaches to 3, but its edge at 1.5 stays
    // clear of the guest's at 0.5, so only the pair with the room is told.
    wanderer.transform().SetPosition(Vector2{2, 0});
    physics.Step();
    EXPECT_EQ(journal.Take(), (Lines{"Room+Wanderer", "Wanderer+Room"}));
}

}  // namespace
}  // namespace nk
