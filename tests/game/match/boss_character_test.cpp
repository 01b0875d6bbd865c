/*
 * Drives a boss in a small world and pins the rules of its health, lives, damage and levels. Hits
 * go through TakeDamageIsPostKilled, which can cost a life at the health floor; heals and hurts go
 * through IncrementHp and IncrementHpPart, which cannot. IncrementExp counts kicks towards the
 * totals in the level table, and a new level rescales health and damage. Level values are expected
 * as that table gives them, and booster factors are set directly in BoosterValuesBoss.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "game/data/BossData.h"
#include "game/data/GameLevelsData.h"
#include "game/data/IStaticDataService.h"
#include "game/match/AgentBossesFactory.h"
#include "game/match/Boss.h"
#include "game/match/BossDisplay.h"
#include "game/match/DisplayHp.h"
#include "game/match/Door.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/IPreGameCoreService.h"
#include "game/match/bossai/BossStates.h"
#include "game/match/boss_support.h"
#include "game/match/ui/SimpleMessagePanel.h"

namespace nk {
namespace {

// Reads the row from the static data service, so the expectations follow the table when its
// numbers change.
BossLevelData Level(BossWorld& world, int level) {
    return world.Resolve<IStaticDataService>()->BossData()->GetBossLevelData(TypeBoss::Noki, level);
}

// A boss with nothing to hunt stands where it is put, alive and well.
class BossCharacter : public ::testing::Test {
protected:
    BossCharacter() : boss(world.CreateAgentBoss(world.BossSpawn())) { world.Frames(2); }

    // Health 100 of 100, as in the hit table.
    void SetHealth(int hp, int max = 100) {
        // Writes the values directly, past the damage and heal methods, so setting up a health
        // does not cost a life.
        boss.MaxHp = max;
        boss.CurrentHp = hp;
    }
    Vector2 Position() const { return boss.transform().Position().XY(); }

    // Declared before boss, because members are initialized in this order and boss is created by
    // world.
    BossWorld world;
    Boss& boss;
};

TEST_F(BossCharacter, StartsFullAtLevelOneOfTheTableWithTheNightsLives) {
    const BossLevelData one = Level(world, 1);
    EXPECT_EQ(boss.MaxHp, one.Hp) << "a template maximum of 0 takes the level's health as it is";
    EXPECT_EQ(boss.CurrentHp.Value(), one.Hp);
    EXPECT_EQ(boss.GetDPS(), one.DPS);
    EXPECT_EQ(boss.GetCurrentNumberLevel(), 1);
    const int night = world.Resolve<IPreGameCoreService>()->LevelGameUserData()->GetNumberLevel();
    EXPECT_EQ(boss.GetCountReincarnations(),
              world.Resolve<IStaticDataService>()->GameLevelsData()->GetLevelData(night).CountReincarnations);
    EXPECT_TRUE(boss.IsInState<WinnerBossState>()) << "nobody walks and no door is closed";
    EXPECT_EQ(boss.gameObject().Tag(), Boss::TagBoss);
}

TEST_F(BossCharacter, TheHitTableTakesALifeOnlyWhenHealthReachesTheFloor) {
    struct Case {
        const char* what;
        int hp;
        float takenFactor;
        float damage;
        int floor;
        bool life;
        int hpAfter;  // when no life is taken
    };
    // A hit removes the whole part of damage x factor, and a life goes only when something was
    // removed and the result is at or below the floor. So 99 on 100 leaves 1 and costs a life,
    // while 0.99 at health 1 removes 0 and costs none.
    const Case cases[] = {
        {"99 on 100 leaves 1: the floor", 100, 1, 99, 1, true, 0},
        {"98 on 100 leaves 2", 100, 1, 98, 1, false, 2},
        {"150 on 100 clamps to the floor, one life", 100, 1, 150, 1, true, 0},
        {"x0.8 of 10 removes 8", 100, 0.8f, 10, 1, false, 92},
        {"x0.8 of 1.2 removes int(0.96) = 0", 100, 0.8f, 1.2f, 1, false, 100},
        {"a hit of 0 at the floor removes nothing and takes no life", 1, 1, 0, 1, false, 1},
        {"a hit under 1 at the floor takes no life", 1, 1, 0.99f, 1, false, 1},
        {"a negative hit heals nothing", 50, 1, -20, 1, false, 50},
        {"a floor of 0 is reached at 0", 5, 1, 5, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each row, since a lost life changes the position, the count and the
        // sound that the next row checks.
        BossWorld w;
        Boss& b = w.CreateAgentBoss(w.BossSpawn());
        w.Frames(2);
        // Moved 3 away first, or being back at the spawn would prove nothing.
        b.GetNavMeshAgent()->Warp(w.BossSpawn() + Vector2{3, 0});
        b.MaxHp = 100;
        b.CurrentHp = c.hp;
        b.BoosterValuesBoss.TakenDamageMultiply = c.takenFactor;
        b.BoosterValuesBoss.LowerThresholdHp = c.floor;
        int reincarnations = 0;
        b.Reincarnation.Subscribe([&] { ++reincarnations; }).Forget();
        const int lives = b.GetCountReincarnations();
        // At least one spare life is needed, or the rows that take one would end in death and not
        // in a reincarnation.
        ASSERT_GT(lives, 0);

        EXPECT_EQ(b.TakeDamageIsPostKilled(c.damage), c.life);
        if (c.life) {
            EXPECT_EQ(reincarnations, 1);
            EXPECT_EQ(b.GetCountReincarnations(), lives - 1);
            EXPECT_EQ(b.CurrentHp.Value(), 100) << "full health again";
            EXPECT_NEAR((b.transform().Position().XY() - w.BossSpawn()).Length(), 0, 1e-3) << "back at the spawn";
            EXPECT_TRUE(b._killedSound->IsPlaying());
        } else {
            EXPECT_EQ(reincarnations, 0);
            EXPECT_EQ(b.GetCountReincarnations(), lives);
            EXPECT_EQ(b.CurrentHp.Value(), c.hpAfter);
            EXPECT_FALSE(b._killedSound->IsPlaying());
        }
    }
}

TEST_F(BossCharacter, AReflectionOfNothingAtTheFloorLeavesTheBossItsLives) {
    // A door without a reflecting booster sends back 0 with every kick.
    SetHealth(1);
    const int lives = boss.GetCountReincarnations();
    Door& door = world.DoorOf(1);
    ASSERT_EQ(door.GetMultiplyReflectionDamage(), 0);
    door.TakeDamage(boss);
    EXPECT_EQ(boss.CurrentHp.Value(), 1);
    EXPECT_EQ(boss.GetCountReincarnations(), lives);
}

TEST_F(BossCharacter, TheLastLifeEndsInOneDeathAndLaterHitsDoNothing) {
    // Built by hand, and the boss registered with it, so that its count of lost lives can be
    // compared with the boss's own signals.
    AgentBossesFactory factory(nullptr, world.Resolve<IGameFactoryService>(), Vector3{world.BossSpawn(), 0});
    factory.RegisterMineBoss(boss);
    int livesLost = 0, deaths = 0, reincarnations = 0;
    factory.BossDecCountLife.Subscribe([&](TypeBoss) { ++livesLost; }).Forget();
    boss.Death.Subscribe([&] { ++deaths; }).Forget();
    boss.Reincarnation.Subscribe([&] { ++reincarnations; }).Forget();
    // Reincarnations left plus the life being lived: with 2 left there are 3 lives, so 2
    // reincarnations and then one death.
    const int lives = boss.GetCountReincarnations() + 1;

    for (int i = 0; i < lives - 1; ++i) ASSERT_TRUE(boss.TakeDamageIsPostKilled(1e6f));
    EXPECT_EQ(reincarnations, lives - 1);
    EXPECT_FALSE(boss.Killed.Value());

    Ref<Boss> ref(boss);
    EXPECT_TRUE(boss.TakeDamageIsPostKilled(1e6f)) << "the last life";
    EXPECT_TRUE(boss.Killed.Value());
    EXPECT_TRUE(boss.IsInState<KilledState>());
    // The same frame: the object still stands, but a dead boss takes nothing more.
    EXPECT_FALSE(boss.TakeDamageIsPostKilled(1e6f));
    EXPECT_FALSE(boss.TakeDamageIsPostKilled(10));
    // Called directly on the dead boss, these must raise no further signal: the counts below stay
    // as the last life left them.
    boss.StartReincarnation();
    boss.KillBoss();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(reincarnations, lives - 1);
    EXPECT_EQ(livesLost, lives) << "each life is counted once";

    // The object is removed by the next frame, which is why the calls above could still reach it.
    world.Frames(1);
    EXPECT_FALSE(ref) << "the boss's object is gone";
    GameObject* cry = world.Harness().TryFind("KilledSound");
    ASSERT_NE(cry, nullptr) << "the killed sound outlives the boss";
    EXPECT_TRUE(cry->GetComponent<AudioSource>()->IsPlaying());
    // The sound's object is separate from the boss and short-lived: 2.5 s later it must be gone
    // too.
    world.Advance(2.5);
    EXPECT_EQ(world.Harness().TryFind("KilledSound"), nullptr);
}

TEST_F(BossCharacter, HealsAndHurtsStayWithinZeroAndTheCappedMaximum) {
    struct Case {
        const char* what;
        int hp;
        float maxHpFactor;
        bool inParts;
        float amount;
        int expected;
    };
    // The cap is the whole part of MaxHp x factor: 100 x 1.1 = 110, so 90 + 50 stops at 110. Parts
    // are shares of the maximum: -0.02 of 100 is -2, and 1 - 2 is held at 0.
    const Case cases[] = {
        {"points: capped at the maximum", 90, 1, false, 50, 100},
        {"points: the factor raises the cap before the next level", 90, 1.1f, false, 50, 110},
        {"points: never below 0", 10, 1, false, -50, 0},
        {"parts: a full heal to the cap", 10, 1.1f, true, 1, 110},
        {"parts: -0.02 at 1 HP gives 0", 1, 1, true, -0.02f, 0},
        {"parts: 1 % of 100", 50, 1, true, 0.01f, 51},
        {"parts: NaN changes nothing", 50, 1, true, std::numeric_limits<float>::quiet_NaN(), 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetHealth(c.hp);
        boss.BoosterValuesBoss.MaxHpMultiply = c.maxHpFactor;
        const int lives = boss.GetCountReincarnations();
        if (c.inParts)
            boss.IncrementHpPart(c.amount);
        else
            boss.IncrementHp(static_cast<int>(c.amount));
        EXPECT_EQ(boss.CurrentHp.Value(), c.expected);
        // Unlike a hit, falling to 0 this way neither kills nor reincarnates.
        EXPECT_EQ(boss.GetCountReincarnations(), lives) << "heals and hurts never take a life";
        EXPECT_FALSE(boss.Killed.Value());
    }
}

TEST_F(BossCharacter, HealthInPercentGuardsAMaximumOfZero) {
    SetHealth(50, 200);
    EXPECT_FLOAT_EQ(boss.GetHpInPercent(), 25.0f);
    // 50 of 200 was 25 percent; with a maximum of 0 the ratio has no value, so 0 is returned.
    SetHealth(5, 0);
    EXPECT_EQ(boss.GetHpInPercent(), 0.0f);
}

// Converting a float to int is undefined in C++ when the value is NaN or outside the int range.
// SaturatingToInt cuts off the fraction, holds 3e9 at 2147483647 and turns NaN into 0; GetMaxHp
// keeps the same rule.
TEST(BossValues, FloatsBeyondTheIntRangeOrNaNNeverBecomeUndefinedInts) {
    struct Case {
        float value;
        int expected;
    };
    const Case cases[] = {
        {0.99f, 0},
        {-0.99f, 0},
        {123.9f, 123},
        {3e9f, std::numeric_limits<int>::max()},
        {-3e9f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SaturatingToInt(c.value), c.expected) << c.value;
    BoosterValuesBoss values;
    values.MaxHpMultiply = 1e30f;
    EXPECT_EQ(values.GetMaxHp(300), std::numeric_limits<int>::max());
    values.MaxHpMultiply = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(values.GetMaxHp(300), 0);
}

TEST_F(BossCharacter, HugeOrNaNHitsAreClampedToOneLifeOrNothing) {
    SetHealth(100);
    const int lives = boss.GetCountReincarnations();
    // NaN becomes a hit of 0. Infinity is held at the floor and costs a single life, with nothing
    // carried over into the next.
    EXPECT_FALSE(boss.TakeDamageIsPostKilled(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(boss.CurrentHp.Value(), 100);
    EXPECT_TRUE(boss.TakeDamageIsPostKilled(std::numeric_limits<float>::infinity()));
    EXPECT_EQ(boss.GetCountReincarnations(), lives - 1);
    boss.BoosterValuesBoss.TakenDamageMultiply = 1e30f;
    SetHealth(100);
    EXPECT_TRUE(boss.TakeDamageIsPostKilled(1));
    EXPECT_EQ(boss.GetCountReincarnations(), lives - 2);
}

TEST_F(BossCharacter, DamageIsTheCriticalFactorOrTheNormalOneNeverBoth) {
    struct Case {
        float chance, critical, normal;
        int expected;
    };
    const int dps = boss.GetDPS();
    ASSERT_GT(dps, 0);
    // With chance 1 the critical factor replaces the normal one: 2 and 1.5 give dps x 2, not dps x
    // 3. The last row shows that it does so even when it is the smaller.
    const Case cases[] = {
        {1, 2, 1.5f, dps * 2},
        {0, 2, 1.5f, static_cast<int>(static_cast<float>(dps) * 1.5f)},
        {0, 1, 1, dps},
        {1, 0.25f, 4, static_cast<int>(static_cast<float>(dps) * 0.25f)},
    };
    for (const Case& c : cases) {
        boss.BoosterValuesBoss.ChanceCriticalDamage = c.chance;
        boss.BoosterValuesBoss.MultiplyCriticalDamage = c.critical;
        boss.BoosterValuesBoss.MultiplyDamage = c.normal;
        EXPECT_EQ(boss.GetCountDamage(), c.expected) << "chance " << c.chance;
    }
}

TEST_F(BossCharacter, EveryCriticalRollComesFromTheGameplayStream) {
    boss.BoosterValuesBoss.ChanceCriticalDamage = 0.3f;
    boss.BoosterValuesBoss.MultiplyCriticalDamage = 3;
    const int dps = boss.GetDPS();
    // The same seed is used twice: first to predict 40 rolls with one draw each, a value below the
    // chance being critical, then to compare the boss's own. A further draw inside GetCountDamage
    // would shift the sequence.
    Random::InitState(77);
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) expected.push_back(Random::Value() < 0.3f ? dps * 3 : dps);
    Random::InitState(77);
    std::vector<int> rolled;
    for (int i = 0; i < 40; ++i) rolled.push_back(boss.GetCountDamage());
    EXPECT_EQ(rolled, expected);
    // Both outcomes have to occur, or equal lists could hide that no roll was ever critical.
    EXPECT_NE(std::count(rolled.begin(), rolled.end(), dps * 3), 0);
    EXPECT_NE(std::count(rolled.begin(), rolled.end(), dps), 0);
}

TEST_F(BossCharacter, KicksRaiseTheLevelAtTheTablesRunningTotalsKeepingTheHealthRatio) {
    const BossLevelData one = Level(world, 1), two = Level(world, 2);
    ASSERT_GT(one.CountKicksNextLevel, 1);
    std::vector<int> levels;
    boss.UpLevel.Subscribe([&](int level) { levels.push_back(level); }).Forget();
    SetHealth(50, 100);
    DisplayExpBoss& display = *boss._displayExp;

    // Stops one kick short of the total, since the level rises on the kick that reaches it.
    // CountKicksNextLevel is a running total and not a number per level.
    for (int kick = 1; kick < one.CountKicksNextLevel; ++kick) boss.IncrementExp();
    EXPECT_EQ(boss.GetCurrentNumberLevel(), 1);
    EXPECT_TRUE(levels.empty());

    boss.IncrementExp();  // the running total is reached
    EXPECT_EQ(levels, std::vector<int>{2});
    EXPECT_EQ(boss.GetCurrentNumberLevel(), 2);
    // The kick updates the display before it raises the level, so the text still says 1 and the
    // bar is full until the next kick.
    EXPECT_EQ(display._textNumberLevel->Text(), "1lvl.") << "the display was updated before the rise";
    EXPECT_FLOAT_EQ(display.FillPart(), 1.0f);
    EXPECT_EQ(boss.MaxHp, two.Hp);
    EXPECT_EQ(boss.CurrentHp.Value(), two.Hp / 2) << "50 of 100 becomes half of the new maximum";
    EXPECT_EQ(boss.GetDPS(), two.DPS);
    EXPECT_EQ(boss.GetTargetCountKickNextLevel(), two.CountKicksNextLevel);

    boss.IncrementExp();
    EXPECT_EQ(display._textNumberLevel->Text(), "2lvl.");
    EXPECT_EQ(display._textProgressLevel->Text(), "1");
    // Progress counts from the previous total: one kick out of the difference between the two
    // running totals.
    EXPECT_NEAR(display.FillPart(), 1.0f / static_cast<float>(two.CountKicksNextLevel - one.CountKicksNextLevel),
                1e-6);
    EXPECT_EQ(boss.GetCountKicks(), one.CountKicksNextLevel + 1) << "kicks are never reset";
}

TEST_F(BossCharacter, TheMaximumHealthFactorCountsFromTheNextLevelUpdate) {
    const BossLevelData one = Level(world, 1), two = Level(world, 2);
    boss.BoosterValuesBoss.MaxHpMultiply = 1.1f;
    // Setting the factor does not touch MaxHp; the level change applies it, with the fraction cut
    // off.
    EXPECT_EQ(boss.MaxHp, one.Hp);
    for (int kick = 0; kick < one.CountKicksNextLevel; ++kick) boss.IncrementExp();
    EXPECT_EQ(boss.MaxHp, static_cast<int>(1.1f * static_cast<float>(two.Hp)));
    EXPECT_EQ(boss.CurrentHp.Value(), boss.MaxHp) << "full stays full";
}

int LevelMessages(const std::string& message) {
    int count = 0;
    for (SimpleMessagePanel* panel : GameObject::FindObjectsOfType<SimpleMessagePanel>(true))
        if (panel->Message() == message) ++count;
    return count;
}

TEST_F(BossCharacter, ALevelMessageShowsOnlyWhileTheSideReadsSurvivalist) {
    const BossLevelData one = Level(world, 1);
    world.Core().Side = TypeCharacter::Boss;
    for (int kick = 0; kick < one.CountKicksNextLevel; ++kick) boss.IncrementExp();
    EXPECT_EQ(LevelMessages("Noki get level 2"), 0) << "the boss side before the switch: no message";

    world.Core().Side = TypeCharacter::Survivalist;
    const BossLevelData two = Level(world, 2);
    // Starts at the first total because kicks are never reset; only the difference is still to be
    // made.
    for (int kick = one.CountKicksNextLevel; kick < two.CountKicksNextLevel; ++kick) boss.IncrementExp();
    EXPECT_EQ(boss.GetCurrentNumberLevel(), 3);
    EXPECT_EQ(LevelMessages("Noki get level 3"), 1);
}

TEST_F(BossCharacter, ReincarnationKeepsLevelAndKicksAndStartsTheHuntAgain) {
    const BossLevelData one = Level(world, 1);
    // Two kicks beyond the total, so that a reset of the count would show.
    for (int kick = 0; kick < one.CountKicksNextLevel + 2; ++kick) boss.IncrementExp();
    boss.GetNavMeshAgent()->Warp(world.BossSpawn() + Vector2{4, 0});
    boss.StartReincarnation();
    EXPECT_EQ(boss.GetCurrentNumberLevel(), 2);
    EXPECT_EQ(boss.GetCountKicks(), one.CountKicksNextLevel + 2);
    EXPECT_EQ(boss.CurrentHp.Value(), boss.MaxHp);
    EXPECT_NEAR((Position() - world.BossSpawn()).Length(), 0, 1e-3);
    EXPECT_TRUE(boss.IsInState<WinnerBossState>()) << "the hunt began again and found nothing";
}

TEST_F(BossCharacter, TheHealthBarFollowsHealthAndMaximum) {
    Transform* fill = boss._displayHp->Fill();
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->LocalScale().x, 1.0f);
    // No frame passes after the assignment, so the bar must react to the change of health itself.
    // The tolerance covers the remainder cut off by MaxHp / 4.
    boss.CurrentHp = boss.MaxHp / 4;
    EXPECT_NEAR(fill->LocalScale().x, 0.25f, 1e-3);
}

TEST_F(BossCharacter, TheSpriteShowsTheTypesPicture) {
    // A world of its own, as the fixture's boss is of another type.
    BossWorld w;
    Boss& mara = w.CreateAgentBoss(w.BossSpawn(), TypeBoss::Mara);
    EXPECT_EQ(mara._spriteRendererBoss->Sprite(),
              w.Resolve<IStaticDataService>()->BossData()->GetDisplayData(TypeBoss::Mara).IconAll);
    EXPECT_EQ(mara.GetTypeBoss(), TypeBoss::Mara);
    ASSERT_NE(mara.GetAnimationBoss(), nullptr) << "the type's moving display sits on the boss";
}

}  // namespace
}  // namespace nk
