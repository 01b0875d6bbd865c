/*
 * Checks the effects that run on a boss for a time: burning, stuns, traps, slowed attacks and the
 * silencing of the player's skill. The fixture makes one agent boss, and a test moves simulated
 * time to marks counted from the end of the setup, probing just before and just after an effect
 * changes. Marks rise within a test, because At advances by the difference to the current clock.
 * The two skill tests build their own worlds and watch the skill from the boss's creation on.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/boss_support.h"

namespace nk {
namespace {

// A boss standing at the spawn with 1000 of 1000 health, so a burn tick is 20.
class BossEffects : public ::testing::Test {
protected:
    BossEffects() : boss(world.CreateAgentBoss(world.BossSpawn())) {
        world.Frames(2);
        boss.MaxHp = 1000;
        boss.CurrentHp = 1000;
        start = world.Now();
    }

    // Runs to `seconds` after the test's start.
    void At(double seconds) { world.Advance(start + seconds - world.Now()); }
    int Hp() const { return boss.CurrentHp.Value(); }
    float Speed() const { return boss.GetNavMeshAgent()->Speed(); }

    // Declared before boss: members are initialised in declaration order, and boss is bound to an
    // object this world creates.
    BossWorld world;
    Boss& boss;
    double start = 0;
};

// Ticks fall on whole seconds after a fire, so the probes at half seconds lie between them. The
// fire at 2.5 moves the ticks to 3.5, 4.5, 5.5, 6.5 and 7.5: five times 20 off 960 leaves 860.
TEST_F(BossEffects, ANewFireRestartsTheBurnAndItsMarker) {
    boss.Fire();
    EXPECT_TRUE(boss._displayFire->ActiveSelf());
    At(0.5);
    EXPECT_EQ(Hp(), 1000);
    At(1.5);
    EXPECT_EQ(Hp(), 980) << "2 % of the capped maximum each second";
    At(2.5);
    EXPECT_EQ(Hp(), 960);
    boss.Fire();  // at 2.5: the first burn's three remaining ticks are dropped
    At(3.4);
    EXPECT_EQ(Hp(), 960);
    At(3.6);
    EXPECT_EQ(Hp(), 940);
    // The first fire's marker was due to go out at 4 s, the second's goes out at 6.5 s.
    At(4.6);
    EXPECT_TRUE(boss._displayFire->ActiveSelf()) << "the first marker's hiding was dropped too";
    At(6.4);
    EXPECT_TRUE(boss._displayFire->ActiveSelf());
    At(6.6);
    EXPECT_FALSE(boss._displayFire->ActiveSelf()) << "hidden 4 s after the second fire";
    At(7.6);
    EXPECT_EQ(Hp(), 860) << "five ticks after the second fire";
    At(10);
    EXPECT_EQ(Hp(), 860);
    EXPECT_FALSE(boss.IsBurning());
}

// The first tick takes 20 from 10, so health stops at 0 instead of reaching -10. Six seconds also
// cover the later ticks on an empty bar.
TEST_F(BossEffects, ABurnEndsAtZeroWithoutTakingALife) {
    boss.CurrentHp = 10;  // 1 %
    const int lives = boss.GetCountReincarnations();
    boss.Fire();
    At(6);
    EXPECT_EQ(Hp(), 0);
    EXPECT_EQ(boss.GetCountReincarnations(), lives);
    EXPECT_FALSE(boss.Killed.Value());
}

// The newer stun wins although it is shorter: 2 s from 0 would end at 2, 1 s from 0.5 ends at 1.5.
TEST_F(BossEffects, ANewerStunReplacesTheOlderEndAndAStunnedBossDealsNoDamage) {
    Door& door = world.DoorOf(1);
    door.CurrentHp = 500;
    int hits = 0;
    boss.InvokeDamage.Subscribe([&](BuildingBase&) { ++hits; }).Forget();

    boss.StunWithDisplay(2);
    At(0.5);
    boss.StunWithDisplay(1);
    EXPECT_TRUE(boss.IsStunned());
    boss.DealingDamage(door);
    boss.CurrentTargetDoor = Ref<Door>(door);
    boss.DamageTargetDoor();
    EXPECT_EQ(door.CurrentHp.Value(), 500);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(boss.GetCountKicks(), 0) << "a kick that did nothing gives no experience";
    At(1.4);
    EXPECT_TRUE(boss.IsStunned());
    EXPECT_TRUE(boss._displayStun->ActiveSelf());
    At(1.6);
    EXPECT_FALSE(boss.IsStunned()) << "free 1.5 s after the first stun";
    EXPECT_FALSE(boss._displayStun->ActiveSelf());
    boss.DealingDamage(door);
    EXPECT_EQ(hits, 1);
    EXPECT_LT(door.CurrentHp.Value(), 500);
}

// TakeTrap only arms a trap, and TrySelfTrap rolls it. The second call overwrites chance 0.5 and 3
// s with chance 1 and 2 s; a chance of 1 makes the roll certain, whatever the random stream gives.
TEST_F(BossEffects, TheLatestTrapIsRolledOnceAndStopsTheBossForItsDuration) {
    boss.SetMultiplyVelocity(1.3f);
    const float moving = 3.0f * 1.3f;
    EXPECT_FLOAT_EQ(Speed(), moving);
    boss.TakeTrap(0.5f, 3);
    boss.TakeTrap(1, 2);
    boss.TrySelfTrap();
    EXPECT_EQ(boss.GetChanceTrap(), 0.0f) << "a roll uses the trap up";
    EXPECT_TRUE(boss.IsStunned());
    EXPECT_EQ(Speed(), 0.0f);
    EXPECT_TRUE(boss._displayTrap->ActiveSelf());
    At(1.9);
    EXPECT_TRUE(boss.IsStunned());
    EXPECT_EQ(Speed(), 0.0f);
    At(2.1);
    EXPECT_FALSE(boss.IsStunned()) << "the latest duration, 2 s";
    EXPECT_FLOAT_EQ(Speed(), moving);
    EXPECT_FALSE(boss._displayTrap->ActiveSelf());

    boss.TrySelfTrap();
    EXPECT_FALSE(boss.IsStunned()) << "no new trap, nothing springs";
    EXPECT_FLOAT_EQ(Speed(), moving);
}

// The speed that returns is the one from before the trap, 3.9, and not 3.0 from the factor set at
// 1 s.
TEST_F(BossEffects, ATrapAfterASpeedFactorStopsTheBossThenTheFactorHolds) {
    boss.SetMultiplyVelocity(1.3f);
    boss.TakeTrap(1, 3);
    boss.TrySelfTrap();
    At(1);
    boss.SetMultiplyVelocity(1.0f);
    EXPECT_EQ(Speed(), 0.0f) << "a factor set during the stop does not free the boss";
    At(2.9);
    EXPECT_EQ(Speed(), 0.0f);
    At(3.1);
    EXPECT_FLOAT_EQ(Speed(), 3.0f * 1.3f);
}

TEST_F(BossEffects, SlowedAttacksLastUntilTwoSecondsAfterTheLastSlowing) {
    EXPECT_FLOAT_EQ(boss.CooldownDamage(), 1.0f);
    // The interval is the inverse of the rate: 1 / 0.8 = 1.25 s. The second slowing at 1.5 moves
    // the end from 2 s to 3.5 s.
    boss.SetSpeedDelayAttack(0.8f);
    EXPECT_FLOAT_EQ(boss.CooldownDamage(), 1.25f);
    At(1.5);
    boss.SetSpeedDelayAttack(0.8f);
    At(3.4);
    EXPECT_FLOAT_EQ(boss.GetSpeedAttack(), 0.8f);
    At(3.6);
    EXPECT_FLOAT_EQ(boss.GetSpeedAttack(), 1.0f);
    boss.BoosterValuesBoss.SpeedDamageMultiply = 1.5f;
    EXPECT_NEAR(boss.CooldownDamage(), 0.6667f, 1e-3);
    boss.BoosterValuesBoss.SpeedDamageMultiply = 0;
    EXPECT_FALSE(std::isfinite(boss.CooldownDamage())) << "no attack rate, no hits";
}

TEST(BossSkill, ThePlayersSkillIsSilencedWithOnePendingReturn) {
    BossWorld world;
    CountingSkill& skill = *world.Boosters().Skill;
    Boss& boss = world.CreateMineBoss(world.BossSpawn(), TypeBoss::Mara);
    EXPECT_EQ(skill.Activations, 1);
    EXPECT_EQ(skill.LastBoss, &boss);
    boss.ActivateSkill();
    EXPECT_EQ(skill.Activations, 1) << "an active skill is not activated again";

    const double t0 = world.Now();
    auto at = [&](double s) { world.Advance(t0 + s - world.Now()); };
    // This silence would end at 2 s; the one at 1 s moves the return to 3 s, and the run to 8 s
    // would reveal a second return.
    boss.DeactivateSkillDelay(2);
    EXPECT_EQ(skill.Deactivations, 1);
    EXPECT_FALSE(skill.Active);
    at(1);
    boss.DeactivateSkillDelay(2);  // a second silence while the first runs
    EXPECT_EQ(skill.Deactivations, 1) << "a silent skill is not switched off again";
    at(2.5);
    EXPECT_FALSE(skill.Active) << "the newer silence restarted the wait";
    at(3.1);
    EXPECT_TRUE(skill.Active);
    EXPECT_EQ(skill.Activations, 2);
    at(8);
    EXPECT_EQ(skill.Activations, 2) << "one return only";

    Ref<Boss> ref(boss);
    // From here on only ref may be asked about the boss, since the plain reference dangles once
    // the object is gone.
    Destroy(&boss.gameObject());
    world.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(skill.Deactivations, 2) << "the skill goes with the boss";
    EXPECT_FALSE(skill.Active);
}

TEST(BossSkill, AgentBossesHaveNoSkillToSilence) {
    BossWorld world;
    CountingSkill& skill = *world.Boosters().Skill;
    Boss& boss = world.CreateAgentBoss(world.BossSpawn());
    world.Frames(2);
    boss.DeactivateSkillDelay(2);
    // Runs past the 2 s silence, so a return that wrongly switched the skill on would be counted.
    world.Advance(3);
    EXPECT_EQ(skill.Activations, 0);
    EXPECT_EQ(skill.Deactivations, 0);
    EXPECT_EQ(boss.GetCurrentSkillBooster(), nullptr);
}

}  // namespace
}  // namespace nk
