/*
 * Checks the boosters that a boss gets by level: three kinds with four levels each, found through
 * BoostersService. The first two tests need only the service and look at its table and icons. The
 * others share a fixture with a turret, a door and a boss in a running world. They fetch a
 * booster, Apply it to the boss, press its button where it has one, and advance game time. They
 * then look for the effect and, where it is temporary, for the old value coming back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/match/Boss.h"
#include "game/match/CircleTrigger.h"
#include "game/match/Door.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/boost_support.h"
#include "game/match/boosters/BoostersLevelBoss.h"
#include "game/match/buildings/Turret.h"
#include "game/match/ui/ButtonActivateBooster.h"

namespace nk {
namespace {

using T = TypeBoosterLevelBoss;

// Looking up one booster and looking up a whole level must agree, and a level outside 1 to 4 gives
// nothing instead of failing.
TEST(BoostLevel, TwelveBoostersInLevelOrderWithTheirTexts) {
    struct LevelCase {
        T type;
        int level;
        // Keeping a reference is fine, because type_info objects live until the program ends.
        const std::type_info& kind;
        int idDescription;
        // The whole numbers in the text can sit one below the percentage of the factor tested
        // further down: 14 goes with 1.15, 29 with 1.3 and 4 with 1.05.
        std::vector<int> values;
    };
    const LevelCase cases[] = {
        {T::Defense, 1, typeid(BoosterLevelMultiplyMaxHp), 107, {10}},
        {T::Defense, 2, typeid(BoosterBossLevelMultiplySpeedTurrets), 110, {5, 3}},
        {T::Defense, 3, typeid(StunNearTurret), 113, {5, 2, 30}},
        {T::Defense, 4, typeid(BoosterLevelMultiplyMaxHp), 107, {10}},
        {T::Attack, 1, typeid(BoosterLevelMultiplyDamage), 108, {14}},
        {T::Attack, 2, typeid(MultiplyRepairDoor), 111, {30}},
        {T::Attack, 3, typeid(MultiplyRepairDoor), 111, {70}},
        {T::Attack, 4, typeid(CorrosionDoor), 115, {8, 10}},
        {T::Speed, 1, typeid(MultiplySpeedDamageSometimes), 109, {20, 3}},
        {T::Speed, 2, typeid(MultiplyVelocityBoss), 112, {29}},
        {T::Speed, 3, typeid(MultiplySpeedDamage), 114, {4}},
        {T::Speed, 4, typeid(MultiplySpeedDamage), 114, {10}},
    };
    // The lookups run with both pointers null, so this test needs no world.
    BoostersService service(nullptr, nullptr);
    EXPECT_EQ(service.GetCountLevelsBooster(), 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " level " << c.level);
        auto booster = service.GetBoosterLevelBoss(c.type, c.level);
        ASSERT_TRUE(booster);
        EXPECT_EQ(typeid(*booster), c.kind);
        EXPECT_EQ(booster->TypeBooster, c.type);
        EXPECT_EQ(booster->NumberLevel, c.level);
        // This compares pointers: both lookups must hand out the same object, not two equal ones.
        EXPECT_EQ(service.GetLevelBoosters(c.level).at(c.type), booster);
        auto text = booster->GetTranslateData();
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->IdDescription, c.idDescription);
        EXPECT_EQ(text->IdsValues, c.values);
    }
    const auto level2 = service.GetLevelBoosters(2);
    // An ASSERT, because the lines below dereference the first two entries.
    ASSERT_EQ(level2.size(), 3u);
    EXPECT_EQ(level2.begin()->first, T::Defense) << "defense, attack, speed";
    EXPECT_EQ(std::next(level2.begin())->first, T::Attack);
    EXPECT_TRUE(service.GetLevelBoosters(5).empty());
    EXPECT_TRUE(service.GetLevelBoosters(0).empty());
    // A level past the end gives a null pointer, while an unknown kind throws, so callers have to
    // test the result only for the level.
    EXPECT_EQ(service.GetBoosterLevelBoss(T::Speed, 5), nullptr);
    EXPECT_THROW(service.GetBoosterLevelBoss(static_cast<T>(7), 1), std::invalid_argument);
}

// Levels count from 1, so level 2 of the defense list reads its second entry, d2.
TEST(BoostLevel, AnIconOutsideItsListIsNoPicture) {
    BoosterBossLevelIcons icons;
    icons.DefenseBoosters = {"d1", "d2"};
    icons.AttackBoosters = {"a1"};
    icons.SpeedBoosters = {"s1", "s2", "s3"};
    BoostersService service(nullptr, nullptr, icons);
    EXPECT_EQ(service.GetBossLevelIcon(T::Attack, 1), "a1");
    EXPECT_EQ(service.GetBossLevelIcon(T::Speed, 3), "s3");
    EXPECT_EQ(service.GetBossLevelIcon(T::Defense, 2), "d2");
    EXPECT_EQ(service.GetBossLevelIcon(static_cast<T>(9), 1), "d1")
        << "any other kind reads the defense list";
    // There is one attack icon, so level 2 lies past the end of its list; 0 and -3 lie before the
    // start. The answer is an empty string in each case.
    EXPECT_EQ(service.GetBossLevelIcon(T::Attack, 2), "");
    EXPECT_EQ(service.GetBossLevelIcon(T::Speed, 0), "");
    EXPECT_EQ(service.GetBossLevelIcon(T::Defense, -3), "");
}

// The player lies in room 1 with a turret on tile 0; the boss stands in the hall below it.
class LevelBoosters : public ::testing::Test {
protected:
    // Owns the world that the members below refer to, so it has to stay first: they are
    // initialised in this order.
    BoostWorld boost;
    HouseWorld& world = boost.World();
    Survivalist& player = world.SleeperIn(1);
    // A cast to a reference throws if another kind was built, so a wrong setup fails before the
    // test body runs.
    Turret& turret = dynamic_cast<Turret&>(boost.Build(player, TypeBuilding::Turret, 0));
    Door& door = world.DoorOf(1);
    Boss& boss = world.CreateBoss({7.8f, 7.2f});

    // Only looks the booster up; the boss is not touched until a test calls Apply.
    std::shared_ptr<BoosterLevelBoss> Booster(T type, int level) {
        return boost.Boosters().GetBoosterLevelBoss(type, level);
    }
    // Lists the circles of the whole engine, whoever made them, so an empty list shows that none
    // was left behind.
    std::vector<CircleTrigger*> Circles() { return LiveComponents<CircleTrigger>(world.GetEngine()); }
};

TEST_F(LevelBoosters, PassiveChoicesSetOrMultiplyTheirFactors) {
    Booster(T::Defense, 1)->Apply(boss);
    Booster(T::Defense, 4)->Apply(boss);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.MaxHpMultiply, 1.1f) << "an assignment, not a product";
    Booster(T::Speed, 3)->Apply(boss);
    Booster(T::Speed, 4)->Apply(boss);
    // Here the second choice multiplies the first: 1.05 times 1.1 is 1.155.
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.SpeedDamageMultiply, 1.05f * 1.1f);
    // Read after the earlier boosters, so that the next check sees the factor 1.3 alone.
    const float speed = boss.GetMultiplySpeed();
    Booster(T::Speed, 2)->Apply(boss);
    EXPECT_FLOAT_EQ(boss.GetMultiplySpeed(), speed * 1.3f);
    // Leaves the boss almost dead, so that the heal that comes with the damage booster can be
    // seen.
    boss.CurrentHp = 1;
    Booster(T::Attack, 1)->Apply(boss);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.MultiplyDamage, 1.15f);
    EXPECT_EQ(boss.CurrentHp.Value(), boss.BoosterValuesBoss.GetMaxHp(static_cast<float>(boss.MaxHp)))
        << "a full heal to the capped maximum";
}

// A second press while the effect runs must not stack it: the factor stays at 1.2 and does not
// become 1.44.
TEST_F(LevelBoosters, FasterAttacksForThreeSecondsAPress) {
    auto booster = Booster(T::Speed, 1);
    booster->Apply(boss);
    ButtonActivateBooster* button = booster->GetButton();
    ASSERT_NE(button, nullptr);
    PressButton(*button);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.SpeedDamageMultiply, 1.2f);
    world.Advance(1);
    PressButton(*button);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.SpeedDamageMultiply, 1.2f) << "applied once";
    // Now 4.1 s have passed since the first press and 3.1 s since the second, so the three seconds
    // are over counted from either.
    world.Advance(3.1);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.SpeedDamageMultiply, 1.0f);
}

TEST_F(LevelBoosters, TheTurretSlowingCircleEndsAfterThreeSecondsWithTheOldSpeed) {
    auto booster = Booster(T::Defense, 2);
    booster->Apply(boss);
    const float interval = turret.GetShotInterval();
    PressButton(*booster->GetButton());
    world.Frames(2);
    ASSERT_NE(booster->GetCircleTrigger(), nullptr);
    EXPECT_FLOAT_EQ(booster->GetCircleTrigger()->Radius(), 5.0f);
    // The factor slows the rate of fire, so the interval is divided by it: 1 s would become about
    // 1.053 s.
    EXPECT_FLOAT_EQ(turret.GetShotInterval(), interval / 0.95f);
    world.Advance(3.1);
    EXPECT_EQ(booster->GetCircleTrigger(), nullptr);
    EXPECT_TRUE(Circles().empty());
    EXPECT_NEAR(turret.GetShotInterval(), interval, 1e-5f);
    // The button's end takes the circle sooner, with the same undoing.
    PressButton(*booster->GetButton());
    world.Frames(2);
    EXPECT_NE(turret.GetShotInterval(), interval);
    // Comes two frames after the press, long before the three seconds are up, so only the loss of
    // the button can have ended the circle.
    Destroy(&booster->GetButton()->gameObject());
    world.Frames(2);
    EXPECT_TRUE(Circles().empty());
    EXPECT_NEAR(turret.GetShotInterval(), interval, 1e-5f);
}

TEST_F(LevelBoosters, ACircleThatGoesWithItsBossUndoesItsEffect) {
    auto booster = Booster(T::Defense, 2);
    booster->Apply(boss);
    const float interval = turret.GetShotInterval();
    PressButton(*booster->GetButton());
    world.Frames(2);
    // Makes sure the effect was on; otherwise the check after the boss's end would pass without
    // proving anything.
    ASSERT_NE(turret.GetShotInterval(), interval);
    boss.KillBoss();
    world.Frames(2);
    EXPECT_NEAR(turret.GetShotInterval(), interval, 1e-5f);
    EXPECT_EQ(booster->GetBoss(), nullptr) << "references cleared at the boss's end";
    EXPECT_EQ(booster->GetButton(), nullptr);
    EXPECT_EQ(booster->GetCircleTrigger(), nullptr);
}

TEST_F(LevelBoosters, TheRepairCircleGivesTheDoorsOwnerItsOldRepairFactorBack) {
    auto booster = Booster(T::Attack, 2);
    booster->Apply(boss);
    // The boss has to stand by door 1 for its circle to reach it. The factor that changes belongs
    // to the player, who owns that door.
    boost.MoveBoss(boss, world.DoorApproach(1));
    const float repair = player.GetMultiplyRepairDoor();
    PressButton(*booster->GetButton());
    world.Frames(2);
    EXPECT_FLOAT_EQ(player.GetMultiplyRepairDoor(), repair * 0.7f);
    world.Advance(3.1);
    EXPECT_NEAR(player.GetMultiplyRepairDoor(), repair, 1e-5f);
    auto strong = Booster(T::Attack, 3);
    strong->Apply(boss);
    PressButton(*strong->GetButton());
    world.Frames(2);
    // This is 0.3 of the original factor. If the first circle had left its 0.7 behind, the result
    // would be 0.21 of it.
    EXPECT_FLOAT_EQ(player.GetMultiplyRepairDoor(), repair * 0.3f);
    world.Advance(3.1);
    EXPECT_NEAR(player.GetMultiplyRepairDoor(), repair, 1e-5f);
}

// Unlike the timed circles, this one exists from Apply on and already knows its turrets before a
// press. The button only stuns those in the list at that moment.
TEST_F(LevelBoosters, TheStunButtonStunsTheTurretsInItsLastingCircle) {
    auto booster = std::dynamic_pointer_cast<StunNearTurret>(Booster(T::Defense, 3));
    booster->Apply(boss);
    world.Frames(2);
    ASSERT_EQ(booster->CurrentTurrets(), std::vector<Turret*>{&turret});
    EXPECT_EQ(booster->GetDataActiveBooster().DurationActive, 0.0f);
    EXPECT_EQ(booster->GetDataActiveBooster().DurationCooldown, 30.0f);
    PressButton(*booster->GetButton());
    EXPECT_TRUE(turret.IsStunned());
    world.Advance(2.1);
    EXPECT_FALSE(turret.IsStunned());
    // Also outlasts the cooldown of 30 s, so the last press below finds no turret instead of being
    // too early.
    world.Advance(30);
    EXPECT_EQ(Circles().size(), 1u) << "the circle stays";
    boost.MoveBoss(boss, {30, 7.2f});
    EXPECT_TRUE(booster->CurrentTurrets().empty());
    PressButton(*booster->GetButton());
    EXPECT_FALSE(turret.IsStunned()) << "no turret near: nothing";
}

// A hit on a turret must not start the corrosion; a hit on a door must.
TEST_F(LevelBoosters, CorrosionStartsAtEachHitOnADoor) {
    Booster(T::Attack, 4)->Apply(boss);
    boss.DealingDamage(turret);
    EXPECT_FALSE(door.IsRusting());
    boss.DealingDamage(door);
    EXPECT_TRUE(door.IsRusting());
    // Read after the hit, so its damage is not counted as corrosion.
    const int hp = door.CurrentHp.Value();
    world.Advance(2.05);
    // Two ticks are due, and each is cut to a whole number before the doubling: a maximum of 95
    // would give 7.6, so 7 a tick and 14 in all, not 15.
    EXPECT_EQ(hp - door.CurrentHp.Value(), 2 * static_cast<int>(static_cast<float>(door.MaxHp) * 0.08f));
}

}  // namespace
}  // namespace nk
