/*
 * Checks the buildings that watch their owner's door and act on the boss that kicks it. The tests
 * call TakeDamage on the door themselves, then read the boss, the door or the room, mostly with no
 * frame in between, because the effects hang on the door's events and not on polling. Timed
 * effects are checked just before and just after they should end. Many tests finish by removing
 * the building and kicking or waiting once more, to show that it leaves its door alone and takes
 * back what it changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/data/DarkMirrorUpgradeData.h"
#include "game/data/DevilishShockerUpgradeData.h"
#include "game/data/ScreamOfHorrorUpgradeData.h"
#include "game/data/SealOfDarknessUpgradeData.h"
#include "game/data/SilenceLambsUpgradeData.h"
#include "game/data/TerribleCrucifixionUpgradeData.h"
#include "game/data/TortureTableUpgradeData.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/GameFactoryService.h"
#include "game/match/bld_support.h"
#include "game/match/boss_support.h"
#include "game/match/buildings/DarkMirror.h"
#include "game/match/buildings/DevilishShocker.h"
#include "game/match/buildings/ScreamOfHorror.h"
#include "game/match/buildings/SealOfDarkness.h"
#include "game/match/buildings/SilenceLambs.h"
#include "game/match/buildings/TerribleCrucifixion.h"
#include "game/match/buildings/TortureTable.h"
#include "game/match/house_support.h"

namespace nk {
namespace {

// The player lies in room 1; its door takes the kicks of bosses standing before it. A test
// kicks the door itself, as a boss does on each of its hits.
struct DoorNight {
    HouseWorld world;
    Survivalist& player = world.SleeperIn(1);
    // Bound once for the whole test, so a test that destroys the door must not use it afterwards.
    Door& door = world.DoorOf(1);

    // The seed fixes the night's random rolls. Boosters are passed only by tests that need to look
    // at the boss's skill.
    explicit DoorNight(uint64_t seed = 1, std::shared_ptr<IBoostersService> boosters = nullptr)
        : world(2, seed, {}, std::move(boosters)) {}

    template <typename Kind>
    Kind& Build(TypeBuilding type, int tile = 0) {
        return BuildFor<Kind>(world, player, type, world.TileOf(1, tile));
    }
    // Puts a boss before the door with round health, so that percentages come out as whole
    // numbers: 1 percent of 1000 is 10.
    Boss& Kicker(float damageFactor = 1.0f, int maxHp = 1000) {
        Boss& boss = world.CreateBoss(world.DoorApproach(1), damageFactor);
        boss.MaxHp = maxHp;
        boss.CurrentHp = maxHp;
        return boss;
    }
    // The engine's clock in seconds; it counts in microseconds.
    double Now() { return static_cast<double>(world.GetEngine().TimeMicros()) / 1e6; }
    // A big door: kicks never wreck it.
    void Sturdy() {
        door.MaxHp = 100000;
        door.CurrentHp = 100000;
    }
};

TEST(BldCrucifixion, EveryKickCursesTheRoomAndStunsOnTheSeededRoll) {
    // Plays a whole new night for the seed and returns one character for each kick, S for a stun
    // and - for none, so that two nights can be compared as strings.
    auto stunsOf = [](uint64_t seed) {
        DoorNight n(seed);
        n.Sturdy();
        auto& cross = n.Build<TerribleCrucifixion>(TypeBuilding::TerribleCrucifixion);
        auto record = RecordOf<TerribleCrucifixionUpgradeData>(n.world, TypeBuilding::TerribleCrucifixion, 1,
                                                               &n.player);
        EXPECT_FLOAT_EQ(cross.GetChanceStun(), record->Chance);
        EXPECT_FLOAT_EQ(cross.GetDurationStun(), record->DurationStan);
        Boss& boss = n.Kicker();
        int curses = 0;
        Subscription cursed = n.world.RoomNumber(1).Cursed.Subscribe([&](Boss& who) {
            EXPECT_EQ(&who, &boss);
            ++curses;
        });
        std::string stuns;
        for (int kick = 0; kick < 16; ++kick) {
            n.door.TakeDamage(boss);
            stuns += boss.IsStunned() ? 'S' : '-';
            // Waiting the stun out does more than check its length: the next kick finds the boss
            // free again, so an S always belongs to the kick just made.
            if (boss.IsStunned()) {
                // The stun lasts the record's duration.
                n.world.Advance(record->DurationStan - 0.1);
                EXPECT_TRUE(boss.IsStunned());
                n.world.Advance(0.2);
                EXPECT_FALSE(boss.IsStunned());
            }
        }
        EXPECT_EQ(curses, 16) << "each kick curses the room once";
        return stuns;
    };
    const std::string first = stunsOf(5);
    // Both outcomes have to occur; otherwise equal strings below would say nothing about the
    // rolls.
    EXPECT_NE(first.find('S'), std::string::npos) << first;
    EXPECT_NE(first.find('-'), std::string::npos) << first;
    EXPECT_EQ(stunsOf(5), first) << "the rolls come from the seeded stream";
}

TEST(BldScream, ShieldsTheDoorEachTimeItsHealthFallsBelowTheTarget) {
    DoorNight n;
    auto record = RecordOf<ScreamOfHorrorUpgradeData>(n.world, TypeBuilding::ScreamHorror, 1, &n.player);
    // The percentages below are chosen around 30, so a changed record should stop the test here.
    ASSERT_EQ(record->TargetMinPercentHp, 30);
    const int max = n.door.MaxHp;
    ASSERT_GT(max, 0);
    // Whole-number division: with a maximum of 200, 29 percent is 58. The checks follow with no
    // frame in between, so the scream has to react to the change of health itself.
    auto percent = [&](int p) { n.door.CurrentHp = max * p / 100; };
    // Set before the scream is built, so there is no fall for it to see and it must look at the
    // health on its own at the start.
    percent(20);
    auto& scream = n.Build<ScreamOfHorror>(TypeBuilding::ScreamHorror);
    EXPECT_EQ(scream.GetDurationSeconds(), record->DurationSeconds);
    EXPECT_TRUE(n.door.IsInvulnerability()) << "built below the target: at once";
    n.world.Advance(record->DurationSeconds + 0.1);
    EXPECT_FALSE(n.door.IsInvulnerability());
    percent(25);
    EXPECT_FALSE(n.door.IsInvulnerability()) << "still below: no second shield";
    // Above the target nothing happens yet, but this arms the scream for the next fall.
    percent(35);
    EXPECT_FALSE(n.door.IsInvulnerability());
    percent(25);
    EXPECT_TRUE(n.door.IsInvulnerability()) << "risen above and fallen below again";
    n.world.Advance(record->DurationSeconds + 0.1);
    // The health was at 25, so the scream needs a rise before it can act again. If 30 counted as
    // below the target, this step would not arm it and the fall to 29 would bring no shield.
    percent(30);
    percent(29);
    EXPECT_TRUE(n.door.IsInvulnerability()) << "30 % is not below the target, 29 % is";
    n.world.Advance(record->DurationSeconds + 0.1);
    // Empties when the scream is really gone, which takes the frame after Remove.
    Ref<ScreamOfHorror> ref(scream);
    scream.Remove();
    n.world.Frames(1);
    EXPECT_FALSE(ref);
    // Rises above the target and falls below it, the very sequence that brought a shield before.
    percent(50);
    percent(10);
    EXPECT_FALSE(n.door.IsInvulnerability()) << "a removed scream watches no more";
}

TEST(BldShocker, SlowsTheKickerUntilTwoSecondsAfterItsLastKick) {
    DoorNight n;
    n.Sturdy();
    auto& shocker = n.Build<DevilishShocker>(TypeBuilding::DevilishShocker);
    const int slowdown =
        RecordOf<DevilishShockerUpgradeData>(n.world, TypeBuilding::DevilishShocker, 1, &n.player)
            ->SlowdownPercent;
    EXPECT_EQ(shocker.GetSlowdownPercent(), slowdown);
    // A slowdown of 30 percent, for example, leaves an attack speed of 0.7.
    const float slowed = 1.0f - static_cast<float>(slowdown) / 100.0f;
    Boss& boss = n.Kicker();
    EXPECT_FLOAT_EQ(boss.GetSpeedAttack(), 1.0f);
    // The kicks come closer together than the two seconds, so each has to start the wait anew. The
    // speed also stays at one reduction and does not sink with each kick.
    for (int second = 0; second < 5; ++second) {
        n.door.TakeDamage(boss);
        EXPECT_FLOAT_EQ(boss.GetSpeedAttack(), slowed);
        n.world.Advance(1.0);
        EXPECT_FLOAT_EQ(boss.GetSpeedAttack(), slowed) << "a boss kicking every second stays slowed";
    }
    // With the last second of the loop this makes 1.9 s since the last kick; the next step makes
    // it 2.1.
    n.world.Advance(0.9);
    EXPECT_FLOAT_EQ(boss.GetSpeedAttack(), slowed);
    n.world.Advance(0.2);
    EXPECT_FLOAT_EQ(boss.GetSpeedAttack(), 1.0f) << "two seconds after the last kick";
}

TEST(BldMirror, TakesAPercentOfTheKickersMaximumBeforeTheDoorLosesHealth) {
    DoorNight n;
    n.Sturdy();
    auto& mirror = n.Build<DarkMirror>(TypeBuilding::DarkMirror);
    EXPECT_FLOAT_EQ(
        mirror.GetDecPercentHpBoss(),
        RecordOf<DarkMirrorUpgradeData>(n.world, TypeBuilding::DarkMirror, 1, &n.player)->DecHpPercentBoss);
    ASSERT_FLOAT_EQ(mirror.GetDecPercentHpBoss(), 1.0f);
    Boss& boss = n.Kicker(1.0f, 1000);
    // Starting at -1 shows up a handler that was never called, as no health here has that value.
    int bossHpSeenByLaterHandler = -1, doorHpThen = -1;
    // Subscribed after the mirror was built, so it runs behind the mirror's own handler and sees
    // the boss already hurt while the door is still whole.
    Subscription later = n.door.PreKicked.Subscribe([&](Boss& who) {
        bossHpSeenByLaterHandler = who.CurrentHp.Value();
        doorHpThen = n.door.CurrentHp.Value();
    });
    const int doorBefore = n.door.CurrentHp.Value();
    n.door.TakeDamage(boss);
    EXPECT_EQ(bossHpSeenByLaterHandler, 990);
    EXPECT_EQ(doorHpThen, doorBefore) << "before the door's own loss";
    EXPECT_LT(n.door.CurrentHp.Value(), doorBefore);
    n.door.TakeDamage(boss);
    // Again 10, so the percentage is taken from the maximum; 1 percent of the 990 left would be
    // less.
    EXPECT_EQ(boss.CurrentHp.Value(), 980);
    EXPECT_TRUE(n.player.GetKillBossData().empty());
}

TEST(BldSeal, QuartersTheDamageOfAWeakBossAndLeavesItsFactorAsItWas) {
    struct Case {
        int bossPercent;
        bool cut;
    };
    // 25 sits exactly on the target and still counts as weak; 30 is the first case above it.
    for (Case c : {Case{20, true}, Case{25, true}, Case{30, false}, Case{100, false}}) {
        SCOPED_TRACE(c.bossPercent);
        DoorNight n;
        n.Sturdy();
        auto record =
            RecordOf<SealOfDarknessUpgradeData>(n.world, TypeBuilding::SealOfDarkness, 1, &n.player);
        ASSERT_FLOAT_EQ(record->TargetPercentHp, 25.0f);
        ASSERT_FLOAT_EQ(record->PercentDamageBoss, 25.0f);
        Boss& boss = n.Kicker(10.0f, 1000);  // 100 a kick
        // A tenth of the maximum of 1000 is 100, so percent times 10 gives the health: 20 becomes
        // 200.
        boss.CurrentHp = c.bossPercent * 10;
        const int before = n.door.CurrentHp.Value();
        // This kick comes before the seal exists and measures the full damage that the later ones
        // are compared with.
        n.door.TakeDamage(boss);
        const int full = before - n.door.CurrentHp.Value();
        n.Build<SealOfDarkness>(TypeBuilding::SealOfDarkness);
        // Several kicks in a row, since a factor that was not put back would make each later kick
        // weaker than the one before.
        for (int kick = 0; kick < 3; ++kick) {
            const int hp = n.door.CurrentHp.Value();
            n.door.TakeDamage(boss);
            EXPECT_EQ(hp - n.door.CurrentHp.Value(), c.cut ? full / 4 : full);
            EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.MultiplyDamage, 10.0f) << "back after every kick";
        }
    }
}

TEST(BldSeal, AKickThatNeverEndsIsUndoneAtTheNextKickAndAtRemoval) {
    DoorNight n;
    n.Sturdy();
    auto& seal = n.Build<SealOfDarkness>(TypeBuilding::SealOfDarkness);
    Boss& boss = n.Kicker(10.0f, 1000);
    // 20 percent of the maximum, under the seal's 25, so each kick that follows is cut.
    boss.CurrentHp = 200;
    // A shield ends the kick before its damage: no Kicked follows.
    n.door.SetInvulnerability(100);
    // The first kick brings 10 down to 2.5. Each later one must undo that before it cuts again; a
    // second cut on top would leave 0.625.
    for (int kick = 0; kick < 4; ++kick) {
        n.door.TakeDamage(boss);
        EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.MultiplyDamage, 2.5f) << "one factor at a time, never stacked";
    }
    // The boss heals between kicks: the factor still comes off.
    boss.CurrentHp = 900;
    // At 90 percent the seal has no cut to make, yet this kick must still remove the one left over
    // from the last.
    n.door.TakeDamage(boss);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.MultiplyDamage, 10.0f);
    boss.CurrentHp = 200;
    // Leaves another unfinished kick behind, so that the removal has a factor to give back.
    n.door.TakeDamage(boss);
    ASSERT_FLOAT_EQ(boss.BoosterValuesBoss.MultiplyDamage, 2.5f);
    seal.Remove();
    n.world.Frames(1);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.MultiplyDamage, 10.0f) << "a removed seal takes its factor back";
}

TEST(BldTortureTable, EachKickArmsTheKickersTrapWithTheTablesValues) {
    DoorNight n;
    n.Sturdy();
    auto& table = n.Build<TortureTable>(TypeBuilding::TortureTable);
    auto record = RecordOf<TortureTableUpgradeData>(n.world, TypeBuilding::TortureTable, 1, &n.player);
    EXPECT_FLOAT_EQ(table.GetChanceTrap(), record->ChanceTrap);
    EXPECT_FLOAT_EQ(table.GetDurationTrap(), record->DurationTrap);
    Boss& boss = n.Kicker();
    EXPECT_EQ(boss.GetChanceTrap(), 0.0f);
    n.door.TakeDamage(boss);
    EXPECT_FLOAT_EQ(boss.GetChanceTrap(), record->ChanceTrap);
    EXPECT_FLOAT_EQ(boss.GetDurationTrap(), record->DurationTrap);
    // Clears what the first kick left on the boss. Any chance found after the last kick could then
    // come only from the removed table.
    boss.TakeTrap(0, 0);
    table.Remove();
    n.world.Frames(1);
    n.door.TakeDamage(boss);
    EXPECT_EQ(boss.GetChanceTrap(), 0.0f) << "a removed table arms nothing";
}

TEST(BldSilence, OnlyKicksInTheFirstSecondAfterATickSilenceTheSkill) {
    // The test keeps its own share of the boosters, so it can read the skill's counters while the
    // night uses them.
    auto boosters = std::make_shared<TestBoosters>();
    DoorNight n(1, boosters);
    n.Sturdy();
    CountingSkill& skill = *boosters->Skill;
    // The player's boss stands far from every door: only the test's kicks reach the door.
    Boss* made = n.world.Factory().CreateBoss(Vector3{n.world.DoorApproach(1) + Vector2{-40, -40}, 0});
    made->RunMine(TypeBoss::Mara);
    n.world.Frames(2);
    Boss& boss = *made;
    ASSERT_TRUE(skill.Active);
    const double built = n.Now();
    auto& silence = n.Build<SilenceLambs>(TypeBuilding::SilenceLambs);
    const int interval = RecordOf<SilenceLambsUpgradeData>(n.world, TypeBuilding::SilenceLambs, 1, &n.player)
                             ->TimeIntervalSilence;
    EXPECT_EQ(silence.GetTimeIntervalSilence(), interval);
    ASSERT_EQ(interval, 10);
    // Advances to a moment counted from the building of the silence, whatever has passed already,
    // so the small steps in between do not add up to an error. The moment must lie ahead of the
    // present one.
    auto at = [&](double s) { n.world.Advance(built + s - n.Now()); };
    // Outside the listening seconds: nothing.
    at(5);
    // A kick at 5 s, halfway to the first tick. It must not be kept for later.
    n.door.TakeDamage(boss);
    at(9.9);
    EXPECT_TRUE(skill.Active);
    EXPECT_EQ(skill.Deactivations, 0);
    // Within the first second after the tick at 10 s: silenced at 11 s for 2 s.
    at(10.5);
    // The listening second runs from 10 to 11 s, and both kicks fall inside it.
    EXPECT_TRUE(silence.IsListening());
    n.door.TakeDamage(boss);
    n.door.TakeDamage(boss);
    EXPECT_TRUE(skill.Active) << "not before the second ends";
    at(11.1);
    EXPECT_FALSE(silence.IsListening());
    EXPECT_FALSE(skill.Active);
    EXPECT_EQ(skill.Deactivations, 1) << "a boss that kicked twice is silenced once";
    // The silence lasts from 11 to 13 s, so the checks at 12.9 and 13.2 stand on either side of
    // its end.
    at(12.9);
    EXPECT_FALSE(skill.Active);
    at(13.2);
    EXPECT_TRUE(skill.Active) << "two seconds from the end of the listening second";
    // A kick just after the listening second of the next tick does nothing.
    at(21.2);
    // The second tick came at 20 s and its listening ended at 21, so the kick below is too late by
    // 0.2 s.
    EXPECT_FALSE(silence.IsListening()) << n.Now() - built;
    EXPECT_EQ(skill.Deactivations, 1);
    n.door.TakeDamage(boss);
    // Long enough for a silence from that kick to have shown in the count.
    at(25);
    EXPECT_EQ(skill.Deactivations, 1);
    // A removal cut short a listening second: nothing follows.
    at(30.5);
    // Falls in the third listening second, from 30 to 31 s, and would silence the boss at 31 if
    // the building stayed.
    n.door.TakeDamage(boss);
    silence.Remove();
    n.world.Frames(1);
    // Past 31 s, where the silence would have begun.
    at(33);
    EXPECT_EQ(skill.Deactivations, 1);
}

TEST(BldSilence, ABossGoneBeforeItsSecondEndsIsSkipped) {
    auto boosters = std::make_shared<TestBoosters>();
    DoorNight n(1, boosters);
    n.Sturdy();
    Boss* made = n.world.Factory().CreateBoss(Vector3{n.world.DoorApproach(1) + Vector2{-40, -40}, 0});
    made->RunMine(TypeBoss::Mara);
    n.world.Frames(2);
    const double built = n.Now();
    n.Build<SilenceLambs>(TypeBuilding::SilenceLambs);
    // Half a second into the first listening second, so the kick is noted while its effect is
    // still to come.
    n.world.Advance(built + 10.5 - n.Now());
    n.door.TakeDamage(*made);
    const int deactivations = boosters->Skill->Deactivations;  // the boss's own going switches it off
    Ref<Boss> ref(*made);
    Destroy(&made->gameObject());
    n.world.Frames(1);
    // The boss has to be really gone before the listening second ends, or the case would not be
    // tested.
    ASSERT_FALSE(ref);
    // Carries the night past 11 s, when the silence goes through the bosses that kicked.
    n.world.Advance(1.0);
    // Allows the one switch-off that the boss's own end may cause; one more would have to come
    // from the silence.
    EXPECT_LE(boosters->Skill->Deactivations, deactivations + 1);
}

// Every door watcher outlives its door without harm, and goes quietly afterwards.
TEST(BldDoorWatchers, OutliveTheirDoorAndGoQuietly) {
    DoorNight n;
    n.Sturdy();
    // Each watcher gets a tile of its own, so all six listen to the same door at once.
    std::vector<BuildingBase*> built = {
        &n.Build<DevilishShocker>(TypeBuilding::DevilishShocker, 0),
        &n.Build<DarkMirror>(TypeBuilding::DarkMirror, 1),
        &n.Build<SealOfDarkness>(TypeBuilding::SealOfDarkness, 2),
        &n.Build<TortureTable>(TypeBuilding::TortureTable, 3),
        &n.Build<ScreamOfHorror>(TypeBuilding::ScreamHorror, 4),
        &n.Build<SilenceLambs>(TypeBuilding::SilenceLambs, 5),
    };
    Boss& boss = n.Kicker(10.0f, 1000);
    // Weak enough for the seal to act, so the kick below runs through a cut and its undoing with
    // the other watchers present.
    boss.CurrentHp = 200;
    n.door.TakeDamage(boss);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.MultiplyDamage, 10.0f);
    Ref<Door> door(n.door);
    // From here on n.door refers to a destroyed object and is not touched again.
    Destroy(&n.door.gameObject());
    n.world.Frames(1);
    ASSERT_FALSE(door);
    n.world.Advance(12);  // the silence's tick finds no door to listen to
    // Each removal has to cope with a door that no longer exists.
    for (BuildingBase* building : built) building->Remove();
    n.world.Frames(1);
    // The seal has no cut left to undo, so its removal must not change the factor a second time.
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.MultiplyDamage, 10.0f);
}

}  // namespace
}  // namespace nk
