/*
 * Checks two things that keep track of who is inside them: the boss spawner, which heals the
 * bosses standing in it step by step, and CircleTrigger, which reports colliders coming and going.
 * Tests move objects by position and let a frame run, since entering and leaving are noticed in a
 * step, while a killed boss is dropped with no frame at all. The trigger tests use bare bodies
 * with circle colliders and end by destroying the circle while bodies are inside.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/match/Boss.h"
#include "game/match/CircleTrigger.h"
#include "game/match/GameFactoryService.h"
#include "game/match/LevelLayout.h"
#include "game/match/SpawnerBoss.h"
#include "game/match/house_support.h"

namespace nk {
namespace {

class Spawners : public ::testing::Test {
protected:
    HouseWorld world;
    // Level 2 is the world's default, so the points fit its scene. world and layout stand first
    // because the members after them are initialised from them.
    LevelLayout layout = LevelLayout::ForLevel(2);
    SpawnerBoss& spawner = *world.Scene().spawners.front();
    Vector2 at = layout.Spawners().front().position;
    // On the floor, away from every spawner.
    Vector2 away = layout.RespawnSurvivalist();

    // CreateBoss runs its frames before the health is cut, so a boss made at the spawner is
    // already inside at full health. With 1000 health a part of 0.9 leaves 100.
    Boss& HurtBossAt(Vector2 position, float part) {
        Boss& boss = world.CreateBoss(position);
        boss.IncrementHp(-static_cast<int>(static_cast<float>(boss.MaxHp) * part));
        return boss;
    }
};

// One per cent of the capped maximum a step: at 50 steps a second that is half the health in a
// second.
TEST_F(Spawners, ABossInsideHealsOnePercentAStep) {
    Boss& boss = world.CreateBoss(away);
    // Leaves exactly 1 health while the boss is still away, so no healing has begun.
    boss.IncrementHp(-boss.MaxHp + 1);
    ASSERT_EQ(boss.CurrentHp.Value(), 1);
    boss.transform().SetPosition(Vector3{at, 0});
    world.Frames(1);  // the step that finds it inside
    ASSERT_TRUE(spawner.IsHealing(boss));
    // Taken after the step of entry, so it does not matter whether that step already healed.
    const int start = boss.CurrentHp.Value();
    world.Frames(10);
    // The healing is cut to whole points at each step, before the ten steps add up: a maximum of
    // 1050 gives 10 a step and 100 in all, not 105.
    EXPECT_EQ(boss.CurrentHp.Value() - start, 10 * static_cast<int>(static_cast<float>(boss.MaxHp) * 0.01f));
    world.Advance(2.0);
    EXPECT_EQ(boss.CurrentHp.Value(), boss.MaxHp) << "capped at the maximum";
}

TEST_F(Spawners, TwoBossesHealApartAndOneLeavingStopsOnlyItsOwn) {
    Boss& first = HurtBossAt(at, 0.9f);
    Boss& second = HurtBossAt(at + Vector2{0.2f, 0}, 0.9f);
    world.Frames(1);
    ASSERT_EQ(spawner.CountHealing(), 2u);
    first.transform().SetPosition(Vector3{away, 0});
    world.Frames(1);
    // Read after the frame in which the leaving is noticed, since healing in that frame would blur
    // the comparison.
    const int firstHp = first.CurrentHp.Value(), secondHp = second.CurrentHp.Value();
    world.Frames(5);
    EXPECT_EQ(first.CurrentHp.Value(), firstHp);
    EXPECT_GT(second.CurrentHp.Value(), secondHp);
}

TEST_F(Spawners, ADeadBossIsDroppedAtOnce) {
    Boss& boss = HurtBossAt(at, 0.5f);
    world.Frames(1);
    ASSERT_TRUE(spawner.IsHealing(boss));
    boss.KillBoss();
    EXPECT_EQ(spawner.CountHealing(), 0u);
    // These steps run while the dead boss's object goes, and the spawner must get by without it.
    world.Frames(3);
}

TEST_F(Spawners, OnlyBossesAreHealed) {
    world.CreateSurvivalist(at, false);
    world.Frames(2);
    EXPECT_EQ(spawner.CountHealing(), 0u);
}

// ---- circle triggers

TEST(CircleTriggers, GoingAwayTellsEveryoneInsideThatTheyLeftInEntryOrder) {
    HouseWorld world;
    CircleTrigger& circle = *world.Factory().CreateCircleTrigger(nullptr);
    circle.transform().SetPosition(Vector3{-80, -80, 0});
    circle.SetRadius(2);
    std::vector<Collider2D*> entered, left;
    circle.OnEnter([&](Collider2D& c) { entered.push_back(&c); }).Forget();
    circle.OnExit([&](Collider2D& c) { left.push_back(&c); }).Forget();
    // Three bodies come in one step at a time, last made first.
    std::vector<Collider2D*> bodies;
    for (int i = 0; i < 3; ++i) {
        GameObject& body = *GameObject::Create(Str("Body", i));
        body.transform().SetPosition(Vector3{200, 200, 0});
        bodies.push_back(&body.AddComponent<CircleCollider2D>(0.3f));
    }
    // Going from last to first makes the order of entry, 2, 1, 0, differ from the order of
    // creation, so the test can tell which one the circle keeps.
    for (int i = 2; i >= 0; --i) {
        bodies[static_cast<size_t>(i)]->transform().SetPosition(Vector3{-80, -80, 0});
        world.Frames(1);
    }
    ASSERT_EQ(entered, (std::vector<Collider2D*>{bodies[2], bodies[1], bodies[0]}));
    EXPECT_EQ(circle.CurrentColliders(), entered);
    // One leaves on its own first.
    bodies[1]->transform().SetPosition(Vector3{200, 200, 0});
    world.Frames(1);
    EXPECT_EQ(left, std::vector<Collider2D*>{bodies[1]});
    // Coming back puts body 1 at the end: the order is now 2, 0, 1.
    bodies[1]->transform().SetPosition(Vector3{-80, -80, 0});
    world.Frames(1);
    // Drops the exit already seen, so left holds only what the circle's end reports.
    left.clear();
    Destroy(&circle.gameObject());
    world.Frames(1);
    EXPECT_EQ(left, (std::vector<Collider2D*>{bodies[2], bodies[0], bodies[1]}));
}

TEST(CircleTriggers, GoingAwaySkipsThoseWhoseObjectsAreGone) {
    HouseWorld world;
    CircleTrigger& circle = *world.Factory().CreateCircleTrigger(nullptr);
    circle.transform().SetPosition(Vector3{-80, -80, 0});
    circle.SetRadius(2);
    // Names are kept instead of pointers, as they can still be compared after objects are gone.
    std::vector<std::string> left;
    circle.OnExit([&](Collider2D& c) { left.push_back(c.gameObject().Name()); }).Forget();
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 3; ++i) {
        GameObject& body = *GameObject::Create(Str("Body", i));
        body.transform().SetPosition(Vector3{-80, -80, 0});
        body.AddComponent<CircleCollider2D>(0.3f);
        bodies.push_back(&body);
        // A frame for each body makes them enter one by one, in the order 0, 1, 2.
        world.Frames(1);
    }
    ASSERT_EQ(circle.CurrentColliders().size(), 3u);
    // The middle one and the circle go in the same frame.
    Destroy(bodies[1]);
    Destroy(&circle.gameObject());
    world.Frames(1);
    EXPECT_EQ(left, (std::vector<std::string>{"Body0", "Body2"}));
}

}  // namespace
}  // namespace nk
