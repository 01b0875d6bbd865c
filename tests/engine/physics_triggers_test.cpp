/*
 * Moves, resizes, disables and destroys colliders, runs frames, and checks which trigger contacts
 * are told, to whom and in what order. Colliders made through the fixture are watched by a shared
 * journal, which turns their enter and exit events into lines. A test usually runs a frame to let
 * contacts settle, empties the journal, makes one change and compares the new lines. Point and ray
 * queries and the bare shape overlap test are checked without running frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "engine/physics/Physics2D.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// Every contact told, as "self+other" (enter) or "self-other" (exit), in the order told.
class ContactJournal {
public:
    void Watch(Collider2D& collider) {
        // The name is copied into both callbacks, so writing a line asks nothing more of the
        // watching collider; only the other one is read at that moment.
        std::string self = collider.gameObject().Name();
        collider.TriggerEnter
            .Subscribe([this, self](Collider2D& o) { lines.push_back(self + "+" + o.gameObject().Name()); })
            .AddTo(collider);
        collider.TriggerExit
            .Subscribe([this, self](Collider2D& o) { lines.push_back(self + "-" + o.gameObject().Name()); })
            .AddTo(collider);
    }
    // The exchange leaves the journal empty, so each check sees only what was told since the last
    // Take. Calling it without using the result throws away the contacts of the setup.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

class PhysicsTriggers : public ::testing::Test {
protected:
    // Places the object before adding the collider and starts watching before any frame runs, so
    // contacts of the first step are recorded too. The order of Make calls is the creation order
    // on which the expected lines depend.
    template <typename C, typename... Args>
    C& Make(const std::string& name, Vector2 at, Args&&... args) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(Vector3{at, 0});
        auto& collider = go->AddComponent<C>(std::forward<Args>(args)...);
        journal.Watch(collider);
        return collider;
    }
    static void MoveTo(Collider2D& c, Vector2 at) { c.transform().SetPosition(at); }

    GameHarness game;
    ContactJournal journal;
};

TEST_F(PhysicsTriggers, CircleCrossingABoxEntersOnceAndExitsOnce) {
    auto& box = Make<BoxCollider2D>("Box", {0, 0}, Vector2{2, 2});
    auto& ball = Make<CircleCollider2D>("Ball", {-3, 0}, 0.5f);
    (void)box;
    // No frame runs before the loop, so the recorded frame counts can be compared with the loop's
    // index. The limit of 1.5 is the box's half width of 1 plus the radius of 0.5; at exactly 1.5
    // they only touch, which is no overlap.
    std::vector<int> enterFrames, exitFrames;
    ball.TriggerEnter.Subscribe([&](Collider2D&) { enterFrames.push_back(Time::FrameCount()); }).AddTo(ball);
    ball.TriggerExit.Subscribe([&](Collider2D&) { exitFrames.push_back(Time::FrameCount()); }).AddTo(ball);
    // 0.1 units a frame from x = -3 to x = 3: overlap while |x| < 1.5.
    for (int frame = 1; frame <= 60; ++frame) {
        MoveTo(ball, {-3 + 0.1f * frame, 0});
        game.Frames(1);
    }
    EXPECT_EQ(journal.Take(), (Lines{"Box+Ball", "Ball+Box", "Box-Ball", "Ball-Box"}));
    // First overlap at x = -1.4 (frame 16), last at x = 1.4 (frame 44), exit at 1.5 (frame 45).
    EXPECT_EQ(enterFrames, std::vector<int>{16});
    EXPECT_EQ(exitFrames, std::vector<int>{45});
}

TEST_F(PhysicsTriggers, ContactsBegunInOneStepAreToldInCreationOrderBothSides) {
    // Room is created between the two walkers, and the walkers are later moved in the opposite
    // order to their creation. The expected order can therefore come only from creation, both
    // between pairs and between the two sides of a pair.
    auto& second = Make<CircleCollider2D>("Walker1", {10, 0}, 0.5f);
    auto& room = Make<BoxCollider2D>("Room", {0, 0}, Vector2{4, 4});
    auto& first = Make<CircleCollider2D>("Walker2", {-10, 0}, 0.5f);
    game.Frames(1);
    EXPECT_TRUE(journal.Take().empty());
    // Both step in together; the pair (Walker1, Room) is older than (Room, Walker2).
    MoveTo(first, {-1, 0});
    MoveTo(second, {1, 0});
    game.Frames(1);
    EXPECT_EQ(journal.Take(), (Lines{"Walker1+Room", "Room+Walker1", "Room+Walker2", "Walker2+Room"}));
    // Leaving together: exits in the same pair order.
    MoveTo(first, {-10, 0});
    MoveTo(second, {10, 0});
    game.Frames(1);
    EXPECT_EQ(journal.Take(), (Lines{"Walker1-Room", "Room-Walker1", "Room-Walker2", "Walker2-Room"}));
    (void)room;
}

TEST_F(PhysicsTriggers, ExitsAreToldBeforeEntersInAStep) {
    Make<BoxCollider2D>("Left", {-5, 0}, Vector2{2, 2});
    Make<BoxCollider2D>("Right", {5, 0}, Vector2{2, 2});
    auto& ball = Make<CircleCollider2D>("Ball", {5, 0}, 0.5f);
    game.Frames(1);
    journal.Take();
    // One jump ends the contact with Right and begins the one with Left. Left is the older box, so
    // creation order alone would put its lines first; the exits lead because they are told before
    // any enter.
    MoveTo(ball, {-5, 0});
    game.Frames(1);
    EXPECT_EQ(journal.Take(), (Lines{"Right-Ball", "Ball-Right", "Left+Ball", "Ball+Left"}));
}

TEST_F(PhysicsTriggers, TeleportOutGivesItsExitOnTheNextStep) {
    auto& bed = Make<BoxCollider2D>("Bed", {0, 0}, Vector2{1, 2});
    auto& sleeper = Make<CircleCollider2D>("Sleeper", {0, 0}, 0.3f);
    game.Frames(1);
    EXPECT_EQ(journal.Take(), (Lines{"Bed+Sleeper", "Sleeper+Bed"}));
    MoveTo(sleeper, {20, 20});
    // Moving a collider changes no contact by itself. Until the next step nothing is told, and
    // IsTouching still answers from the last one although the sleeper is far away.
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_TRUE(sleeper.IsTouching(bed));
    game.Frames(1);
    EXPECT_EQ(journal.Take(), (Lines{"Bed-Sleeper", "Sleeper-Bed"}));
}

TEST_F(PhysicsTriggers, RadiusSetAtRunTimeCountsFromTheNextStep) {
    auto& range = Make<CircleCollider2D>("Range", {0, 0}, 1.0f);
    Make<CircleCollider2D>("Boss", {3, 0}, 0.5f);
    game.Frames(1);
    EXPECT_TRUE(journal.Take().empty());
    // The centres are 3 apart. Before the change the radii add up to 1.5, after it to 3.5, so the
    // contact begins though nothing has moved.
    range.SetRadius(3);
    game.Frames(1);
    EXPECT_EQ(journal.Take(), (Lines{"Range+Boss", "Boss+Range"}));
}

TEST_F(PhysicsTriggers, ADestroyedColliderIsHeardOnceByTheOthersAndNeverByItself) {
    auto& trigger = Make<CircleCollider2D>("Circle", {0, 0}, 2.0f);
    auto& turret = Make<BoxCollider2D>("Turret", {1, 0}, Vector2{1, 1});
    game.Frames(1);
    journal.Take();
    Destroy(&turret.gameObject());
    EXPECT_TRUE(journal.Take().empty());  // the contact holds until the end of the frame
    game.Frames(1);
    // Only the surviving side is told. The turret was watched as well, so a line "Turret-Circle"
    // would show up here if the destroyed collider heard its own exit.
    EXPECT_EQ(journal.Take(), (Lines{"Circle-Turret"}));
    game.Frames(3);
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_EQ(Physics2D::Current().ContactCount(), 0u);
    (void)trigger;
}

TEST_F(PhysicsTriggers, ADestroyedTriggerTellsThoseInsideOnceEach) {
    auto& circle = Make<CircleCollider2D>("Circle", {0, 0}, 3.0f);
    // A and B are 2 apart with radii of 0.3, so they touch the circle but not each other, and no
    // line between them can appear.
    Make<CircleCollider2D>("A", {1, 0}, 0.3f);
    Make<CircleCollider2D>("B", {-1, 0}, 0.3f);
    game.Frames(1);
    journal.Take();
    Destroy(&circle.gameObject());
    game.Frames(2);
    EXPECT_EQ(journal.Take(), (Lines{"A-Circle", "B-Circle"}));
}

TEST_F(PhysicsTriggers, DisablingEndsContactsAtOnceOnBothSidesAndEnablingStartsThemNextStep) {
    Make<BoxCollider2D>("Door", {0, 0}, Vector2{2, 1});
    auto& boss = Make<CircleCollider2D>("Boss", {0, 0}, 0.5f);
    game.Frames(1);
    journal.Take();
    // No frame runs between this call and the check: the exits are told inside SetEnabled itself.
    // Enabling differs, as it has to wait for a step to find the overlap again.
    boss.SetEnabled(false);
    EXPECT_EQ(journal.Take(), (Lines{"Door-Boss", "Boss-Door"}));
    game.Frames(2);
    EXPECT_TRUE(journal.Take().empty());
    boss.SetEnabled(true);
    EXPECT_TRUE(journal.Take().empty());
    game.Frames(1);
    EXPECT_EQ(journal.Take(), (Lines{"Door+Boss", "Boss+Door"}));
    // Switching off the whole object ends its contacts just as directly as disabling the collider
    // does.
    boss.gameObject().SetActive(false);
    EXPECT_EQ(journal.Take(), (Lines{"Door-Boss", "Boss-Door"}));
}

// Disables its own collider from inside an enter: the contacts that follow in the same step
// must not give that collider an exit it never had an enter for.
class DisableOnEnter : public Component, public ITriggerHandler2D {
public:
    explicit DisableOnEnter(std::vector<std::string>& lines) : _lines(lines) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        _lines.push_back("handler+" + other.gameObject().Name());
        // Ends the contact from within its own enter event, so the exits are told before this call
        // returns. The enter line must be written first, or the journal would show the exit ahead
        // of it.
        gameObject().GetComponent<Collider2D>()->SetEnabled(false);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        _lines.push_back("handler-" + other.gameObject().Name());
    }

private:
    std::vector<std::string>& _lines;
};

TEST_F(PhysicsTriggers, AHandlerDisablingAColliderMidStepNeverMakesAnExitWithoutAnEnter) {
    // Mine is created first, so it is the first side of both pairs and its handler runs before A
    // or B is told. The two boxes cover the same place, so both pairs would begin in one step; any
    // contact between the boxes themselves is cleared by the Take below.
    auto& mine = Make<CircleCollider2D>("Mine", {20, 0}, 0.5f);
    mine.gameObject().AddComponent<DisableOnEnter>(journal.lines);
    Make<BoxCollider2D>("A", {0, 0}, Vector2{2, 2});
    Make<BoxCollider2D>("B", {0, 0}, Vector2{2, 2});
    game.Frames(1);
    journal.Take();
    MoveTo(mine, {0, 0});
    game.Frames(1);
    // (Mine, A): Mine's event, then its handler disables it: A, told nothing yet, hears nothing.
    // (Mine, B) never begins.
    EXPECT_EQ(journal.Take(), (Lines{"Mine+A", "handler+A", "Mine-A", "handler-A"}));
    game.Frames(1);
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(PhysicsTriggers, PartsOfOneBodyNeverTouch) {
    auto& body = Make<CircleCollider2D>("Boss", {0, 0}, 0.5f);
    // The child's circle lies right over its parent's, yet no line between them is expected. Its
    // collider is not made by Make, so the journal has to be told to watch it.
    auto& reach = body.gameObject().AddChild("Reach").AddComponent<CircleCollider2D>(1.0f);
    journal.Watch(reach);
    // The door's near side is at 1.2 - 0.25 = 0.95: within the reach of 1.0 but outside the body's
    // 0.5, so only Reach meets it.
    auto& door = Make<BoxCollider2D>("Door", {1.2f, 0}, Vector2{0.5f, 1});
    game.Frames(1);
    EXPECT_EQ(journal.Take(), (Lines{"Reach+Door", "Door+Reach"}));
    // The child moves with its parent.
    MoveTo(body, {10, 0});
    game.Frames(1);
    EXPECT_EQ(journal.Take(), (Lines{"Reach-Door", "Door-Reach"}));
    (void)door;
}

TEST_F(PhysicsTriggers, APointTakesTheFrontMostColliderFirst) {
    auto& tile = Make<BoxCollider2D>("Tile", {2, 2}, Vector2{1, 1});
    auto& building = tile.gameObject().AddChild("Turret");
    building.transform().SetLocalPosition({0, 0, -2});
    building.AddComponent<BoxCollider2D>(Vector2{0.8f, 0.8f});
    Make<BoxCollider2D>("Room", {2, 2}, Vector2{6, 5});
    // No frame has run since the colliders were made, so the query must find them without waiting
    // for a step. The turret comes first because of its z of -2.
    auto hits = Physics2D::OverlapPointAll({2.1f, 2.1f});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0]->gameObject().Name(), "Turret");
    // Same z: the later-created one is in front.
    EXPECT_EQ(hits[1]->gameObject().Name(), "Room");
    EXPECT_EQ(hits[2]->gameObject().Name(), "Tile");
    // Off the building, on the tile's edge.
    hits = Physics2D::OverlapPointAll({2.5f, 1.5f});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->gameObject().Name(), "Room");
    building.SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({2.1f, 2.1f})->gameObject().Name(), "Room");
}

TEST_F(PhysicsTriggers, ARayMeetsCollidersNearestFirst) {
    Make<CircleCollider2D>("Far", {8, 0}, 1.0f);
    Make<BoxCollider2D>("Near", {3, 0}, Vector2{2, 2});
    Make<BoxCollider2D>("Aside", {3, 5}, Vector2{2, 2});
    // The direction has length 2 on purpose. Distances still come back in world units: the near
    // box begins at 3 - 1 = 2, and the circle is met at 8 - 1 = 7.
    auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 20);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().Name(), "Near");
    EXPECT_FLOAT_EQ(hits[0].distance, 2);
    EXPECT_EQ(hits[1].collider->gameObject().Name(), "Far");
    EXPECT_FLOAT_EQ(hits[1].point.x, 7);
    // The ray stops at 1.5, short of the near box at 2.
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}, 1.5f).empty());
}

struct OverlapCase {
    const char* name;
    Shape2D a, b;
    bool overlaps;
};

TEST(Shapes, OverlapCases) {
    // Box takes half extents here, unlike BoxCollider2D, which takes the full size: boxes of {1,
    // 1} centred 2 apart share an edge. Touching is not overlapping. The corner cases defeat a
    // test by bounds alone: the circle at (1.6, 1.6) is about 0.85 from the corner (1, 1), more
    // than its radius of 0.8, though its bounds reach in to 0.8.
    const OverlapCase cases[] = {
        {"circles apart", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2.5f, 0}, 1), false},
        {"circles touching only", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2, 0}, 1), false},
        {"circles overlapping", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({1.9f, 0}, 1), true},
        {"circle near a box corner", Shape2D::Circle({1.6f, 1.6f}, 0.8f), Shape2D::Box({0, 0}, {1, 1}),
         false},
        {"circle on a box side", Shape2D::Circle({1.5f, 0}, 0.6f), Shape2D::Box({0, 0}, {1, 1}), true},
        {"circle inside a box", Shape2D::Circle({0.2f, 0}, 0.1f), Shape2D::Box({0, 0}, {1, 1}), true},
        {"boxes sharing an edge", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({2, 0}, {1, 1}), false},
        {"boxes overlapping", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({1.9f, 0.5f}, {1, 1}), true},
        // A diamond whose corner would reach an unturned box's bounds but not the box itself.
        {"turned box short of a box", Shape2D::Box({2.3f, 2.3f}, {1, 1}, 45), Shape2D::Box({0, 0}, {1, 1}),
         false},
        {"turned box into a box", Shape2D::Box({2.3f, 0}, {1, 1}, 45), Shape2D::Box({0, 0}, {1, 1}), true},
        {"circle by a turned box's bounds", Shape2D::Circle({1.3f, 1.3f}, 0.3f),
         Shape2D::Box({0, 0}, {1, 1}, 45), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.name;
        // Asked the other way round as well, since the answer must not depend on which shape is
        // asked.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.name << " (swapped)";
    }
}

}  // namespace
}  // namespace nk
