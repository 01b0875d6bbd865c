/*
 * Runs the boss skill boosters inside a small simulated house: a boss with one active skill is
 * placed, time is advanced, and its factors, hit points, buttons and triggers are read back. The
 * boosters service hands out one shared booster per type, so a test asking for a type gets the
 * same object the boss is using. Silences made with DeactivateSkillDelay check that an effect is
 * undone once and that the skill returns afterwards. The closing lifetime test destroys the
 * characters and checks that the shared boosters keep no pointers to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/boost_support.h"
#include "game/match/boosters/BoostersBossWorld.h"
#include "game/match/boosters/BossSkillBoosters.h"
#include "game/match/boosters/SurvivalistBoosters.h"
#include "game/match/buildings/Turret.h"
#include "game/match/ui/ButtonActivateBooster.h"

namespace nk {
namespace {

// The service gets null factories because this test reads only texts, a flag and the lookup, and
// activates nothing.
TEST(BoostSkills, TextsNameTheirIdsAndTheirValuesInSinglePrecision) {
    struct TextCase {
        TypeBoss type;
        int idName, idDescription;
        std::vector<int> values;
    };
    // Mara's first value is 19 although she takes 0.8 of the damage: in single precision 1 - 0.8f
    // is slightly under 0.2, so a hundred times it truncates to 19 and not 20.
    const TextCase cases[] = {
        {TypeBoss::Noki, 53, 54, {2}},        {TypeBoss::Mara, 55, 56, {19, 5, 25}},
        {TypeBoss::Mason, 57, 58, {5}},       {TypeBoss::Ven, 59, 60, {10, 100}},
        {TypeBoss::Freddie, 61, 62, {4, 15}}, {TypeBoss::DorisKersh, 63, 64, {50, 5, 25}},
        {TypeBoss::Dan, 65, 66, {50, 50}},    {TypeBoss::Chuck, 67, 68, {2}},
        {TypeBoss::Pin, 69, 70, {5, 3}},
    };
    BoostersService service(nullptr, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const TranslateObjectData text = service.GetBossBooster(c.type)->GetTranslateData();
        EXPECT_EQ(text.IdName, c.idName);
        EXPECT_EQ(text.IdDescription, c.idDescription);
        EXPECT_EQ(text.IdsValues, c.values);
        EXPECT_EQ(service.GetBossBooster(c.type)->IsSelectableAds, c.type == TypeBoss::Noki);
    }
    // None falls back to Noki's booster. The cast on the next line is needed as well, since two
    // null pointers would also compare equal.
    EXPECT_EQ(service.GetBossBooster(TypeBoss::None), service.GetBossBooster(TypeBoss::Noki));
    EXPECT_NE(dynamic_cast<NokiSkillBooster*>(service.GetBossBooster(TypeBoss::None).get()), nullptr);
}

// The player lies in room 1; bosses stand where they are put.
class Skills : public ::testing::Test {
protected:
    // Declaration order matters: the two references below are initialised from this object, so it
    // has to be built first.
    BoostWorld boost;
    HouseWorld& world = boost.World();
    Survivalist& player = world.SleeperIn(1);
    // In the hall below room 1, far from its buildings.
    const Vector2 hall{7.8f, 7.2f};

    template <typename T>
    std::shared_ptr<T> Skill(TypeBoss type) {
        // Gives null when the booster registered for the type is not a T.
        return std::dynamic_pointer_cast<T>(boost.Boosters().GetBossBooster(type));
    }
    double Now() { return static_cast<double>(world.GetEngine().TimeMicros()) / 1e6; }
    // Takes an absolute time on the engine's clock. Building the fixture may already have used
    // some frames, so only the remainder is advanced; the target must not lie in the past.
    void AdvanceTo(double seconds) { world.Advance(seconds - Now()); }
    std::vector<ButtonActivateBooster*> Buttons() {
        return LiveComponents<ButtonActivateBooster>(world.GetEngine());
    }
};

TEST_F(Skills, NokiHealsTwoPercentOfEachHitTruncated) {
    Boss& boss = boost.SkilledBoss(hall, TypeBoss::Noki);
    struct HealCase {
        int hit, heal;
    };
    // The heal is hit / 100 * 2 cut to a whole number: 150 gives 3, 49 gives 0.98 and so 0, 50
    // gives exactly 1.
    for (const HealCase c : {HealCase{150, 3}, HealCase{49, 0}, HealCase{50, 1}, HealCase{1000, 20}}) {
        SCOPED_TRACE(c.hit);
        boss.CurrentHp = boss.MaxHp / 2;
        // Raising the event directly sets the hit size exactly, with no building involved.
        boss.DamageBuildingCount.Raise(c.hit);
        EXPECT_EQ(boss.CurrentHp.Value(), boss.MaxHp / 2 + c.heal);
    }
    // The largest roll heals no further than the capped maximum.
    boss.CurrentHp = 1;
    // Two percent of this hit is about 42.9 million, so the result has to stop at MaxHp.
    boss.DamageBuildingCount.Raise(std::numeric_limits<int>::max());
    EXPECT_EQ(boss.CurrentHp.Value(), boss.MaxHp);
    // A real hit on the door heals by its own roll.
    boss.CurrentHp = boss.MaxHp / 2;
    // Read before the hit, so the check holds only if the hit rolls the same value again; this
    // boss's roll must therefore be steady.
    const int roll = boss.GetCountDamage();
    boss.DealingDamage(world.DoorOf(1));
    EXPECT_EQ(boss.CurrentHp.Value(),
              boss.MaxHp / 2 + static_cast<int>(static_cast<float>(roll) / 100.0f * 2.0f));
    // A silence of 100 s outlasts the rest of the test, so the skill cannot come back before the
    // check.
    boss.DeactivateSkillDelay(100);
    boss.CurrentHp = boss.MaxHp / 2;
    boss.DamageBuildingCount.Raise(1000);
    EXPECT_EQ(boss.CurrentHp.Value(), boss.MaxHp / 2) << "silenced: no heal";
}

TEST_F(Skills, MaraPressedAtTenSecondsTakesLessDamageUntilFifteenAndShowsHerShield) {
    Boss& boss = boost.SkilledBoss(hall, TypeBoss::Mara);
    auto mara = Skill<MaraSkillBooster>(TypeBoss::Mara);
    ASSERT_EQ(Buttons().size(), 1u);
    ButtonActivateBooster& button = *Buttons().front();
    // The one button in the world must be the very object the skill holds, not a second one.
    ASSERT_EQ(mara->GetButton(), &button);
    EXPECT_FLOAT_EQ(button.Data().DurationActive, 5);
    EXPECT_FLOAT_EQ(button.Data().DurationCooldown, 25);
    EXPECT_EQ(button.FillButton()->Sprite(), "waterShieldIcon");

    AdvanceTo(10.0);
    PressButton(button);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.TakenDamageMultiply, 0.8f);
    EXPECT_TRUE(MaraDisplay::On(boss).IsShown());
    // Starting from full health makes the loss readable: 100 * 0.8 takes 80 points.
    boss.CurrentHp = boss.MaxHp;
    boss.TakeDamageIsPostKilled(100);
    EXPECT_EQ(boss.CurrentHp.Value(), boss.MaxHp - 80);

    // Pressed at 10 s with a 5 s effect, the end falls at 15 s; 14.9 and 15.05 sit just on either
    // side of it.
    AdvanceTo(14.9);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.TakenDamageMultiply, 0.8f);
    AdvanceTo(15.05);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.TakenDamageMultiply, 1.0f);
    EXPECT_FALSE(MaraDisplay::On(boss).IsShown());
    boss.CurrentHp = boss.MaxHp;
    boss.TakeDamageIsPostKilled(100);
    EXPECT_EQ(boss.CurrentHp.Value(), boss.MaxHp - 100);
}

TEST_F(Skills, APressDuringTheEffectAppliesTheFactorOnce) {
    Boss& boss = boost.SkilledBoss(hall, TypeBoss::Mara);
    auto mara = Skill<MaraSkillBooster>(TypeBoss::Mara);
    mara->Press();
    world.Advance(2);
    // The second press comes 2 s into the 5 s effect. Applied again, the factor would be 0.8 * 0.8
    // = 0.64.
    mara->Press();
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.TakenDamageMultiply, 0.8f);
    // This is 7.1 s after the first press and 5.1 s after the second, so the effect is over
    // whichever press its end is counted from.
    world.Advance(5.1);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.TakenDamageMultiply, 1.0f);
}

TEST_F(Skills, ASilenceRemovesTheButtonRestoresTheFactorAndBringsTheButtonBack) {
    struct SilenceCase {
        TypeBoss type;
        // Reads the one factor the skill changes, so both skills can go through the same steps.
        float (*factor)(const Boss&);
    };
    const SilenceCase cases[] = {
        {TypeBoss::Mara, [](const Boss& b) { return b.BoosterValuesBoss.TakenDamageMultiply; }},
        {TypeBoss::DorisKersh, [](const Boss& b) { return b.BoosterValuesBoss.SpeedDamageMultiply; }},
    };
    // Both cases share one world, so each has to remove its boss and button at the end, or the
    // next count of buttons would be wrong.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Boss& boss = boost.SkilledBoss(hall, c.type);
        auto skill = Skill<ButtonSkillBooster>(c.type);
        ButtonActivateBooster* first = skill->GetButton();
        ASSERT_NE(first, nullptr);
        PressButton(*first);
        ASSERT_NE(c.factor(boss), 1.0f);
        // The silence falls while the effect is running, so the factor must be restored at once
        // and not when the 5 s are up.
        boss.DeactivateSkillDelay(2);
        EXPECT_FLOAT_EQ(c.factor(boss), 1.0f) << "restored at the silence";
        world.Frames(1);
        EXPECT_TRUE(Buttons().empty());
        // One frame and 1.9 s still lie inside the 2 s silence; the 0.2 s that follow pass its
        // end.
        world.Advance(1.9);
        EXPECT_TRUE(Buttons().empty());
        world.Advance(0.2);
        ASSERT_EQ(Buttons().size(), 1u);
        EXPECT_FLOAT_EQ(c.factor(boss), 1.0f) << "the old effect's end changes nothing";
        // The first press would have ended its effect 5 s after it was made. Waiting past that
        // moment shows that the late end does not undo the factor a second time.
        world.Advance(5);
        EXPECT_FLOAT_EQ(c.factor(boss), 1.0f);
        // The button is looked up again because the one in first was destroyed by the silence.
        PressButton(*Buttons().front());
        EXPECT_NE(c.factor(boss), 1.0f) << "the new button works";
        world.Advance(5.1);
        EXPECT_FLOAT_EQ(c.factor(boss), 1.0f);
        boss.KillBoss();
        world.Frames(2);
        EXPECT_TRUE(Buttons().empty()) << "the button goes with its boss";
        // The booster outlives the boss in the service, so it has to drop its pointer when the
        // boss dies.
        EXPECT_EQ(skill->GetBoss(), nullptr);
    }
}

TEST_F(Skills, TwoOverlappingSilencesLeaveOneActiveSkill) {
    Boss& boss = boost.SkilledBoss(hall, TypeBoss::DorisKersh);
    // The first silence runs from 0 to 2 s, the second from 1 to 3 s. At 2.5 s there must still be
    // no button, and at 3.5 s exactly one.
    boss.DeactivateSkillDelay(2);
    world.Advance(1);
    boss.DeactivateSkillDelay(2);
    world.Advance(1.5);
    EXPECT_TRUE(Buttons().empty()) << "the newer silence restarts the wait";
    world.Advance(1);
    EXPECT_EQ(Buttons().size(), 1u);
    EXPECT_TRUE(boss.IsSkillActive());
    // Activating an active skill ends it first: still one button, one effect.
    boss.GetCurrentSkillBooster()->Activate(boss);
    world.Frames(1);
    EXPECT_EQ(Buttons().size(), 1u);
    PressButton(*Buttons().front());
    // A factor applied by two activations at once would read 1.5 * 1.5 = 2.25.
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.SpeedDamageMultiply, 1.5f);
    // The factor divides the time between hits: 1 s becomes about 0.67 s.
    EXPECT_FLOAT_EQ(boss.CooldownDamage(), 1.0f / 1.5f);
}

TEST_F(Skills, AStaleButtonOfAnEarlierActivationDoesNothing) {
    Boss& boss = boost.SkilledBoss(hall, TypeBoss::Mara);
    ButtonActivateBooster* old = Buttons().front();
    // The action is copied because the button itself is destroyed by the silence; old must not be
    // used after that.
    auto action = old->ActionBooster();
    boss.DeactivateSkillDelay(1);
    // Once the 1 s silence is over the skill is active again with a new button. The old action
    // therefore has to notice that its own activation has ended; checking that the skill is active
    // would not be enough.
    world.Advance(1.1);
    action();
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.TakenDamageMultiply, 1.0f);
}

TEST_F(Skills, MasonAtExactlyTwoHpForFiveSecondsSurvivesAtOneUntilHitToZero) {
    Boss& boss = boost.SkilledBoss(hall, TypeBoss::Mason);
    EXPECT_EQ(boss.BoosterValuesBoss.LowerThresholdHp, 1);
    // The wait starts when health is exactly 2. It lasts 5 s, so the floor is still 1 at 4.9 s and
    // becomes 0 at 5.1 s.
    boss.CurrentHp = 2;
    world.Advance(4.9);
    EXPECT_EQ(boss.BoosterValuesBoss.LowerThresholdHp, 1);
    world.Advance(0.2);
    EXPECT_EQ(boss.BoosterValuesBoss.LowerThresholdHp, 0);
    const int lives = boss.GetCountReincarnations();
    // Health goes from 2 to 1. With the floor now at 0 this costs no life, whereas a floor of 1
    // would count it as a death.
    boss.TakeDamageIsPostKilled(1);
    EXPECT_EQ(boss.CurrentHp.Value(), 1);
    EXPECT_EQ(boss.GetCountReincarnations(), lives) << "1 HP is above the floor";
    boss.IncrementHp(5);
    EXPECT_EQ(boss.BoosterValuesBoss.LowerThresholdHp, 1) << "a heal above 2 sets the floor back";
    // Two stretches of 3 s add up to more than 5 s, but health left 2 in between, so the first
    // stretch must not count.
    boss.CurrentHp = 2;
    world.Advance(3);
    boss.CurrentHp = 10;
    world.Advance(3);
    EXPECT_EQ(boss.BoosterValuesBoss.LowerThresholdHp, 1) << "the wait was cancelled";
    // Here the wait has begun when the silence comes; 6 s later the floor must not have dropped.
    boss.CurrentHp = 2;
    boss.DeactivateSkillDelay(100);
    world.Advance(6);
    EXPECT_EQ(boss.BoosterValuesBoss.LowerThresholdHp, 1) << "silenced: the common floor";
}

TEST_F(Skills, VenSetsItsCriticalFactorOnceHoweverOftenItIsSilenced) {
    Boss& boss = boost.SkilledBoss(hall, TypeBoss::Ven);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.ChanceCriticalDamage, 0.1f);
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.MultiplyCriticalDamage, 2.0f);
    // Each round undoes and reapplies the skill. A factor that piled up would end above 2 after
    // three rounds.
    for (int i = 0; i < 3; ++i) {
        boss.DeactivateSkillDelay(1);
        // Without the skill the critical factor is a neutral 1 and the chance is 0.
        EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.MultiplyCriticalDamage, 1.0f);
        EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.ChanceCriticalDamage, 0.0f);
        world.Advance(1.1);
    }
    EXPECT_FLOAT_EQ(boss.BoosterValuesBoss.MultiplyCriticalDamage, 2.0f);
    // Normal hits do DPS x MultiplyDamage, about one in ten does twice the DPS.
    const int dps = boss.GetDPS();
    // With a DPS of 0 a normal and a critical hit would be equal, and each hit would count as
    // critical.
    ASSERT_GT(dps, 0);
    int critical = 0;
    for (int i = 0; i < 2000; ++i) {
        const int hit = boss.GetCountDamage();
        ASSERT_TRUE(hit == dps || hit == 2 * dps) << hit;
        critical += hit == 2 * dps;
    }
    // At one in ten, 2000 hits give about 200 criticals with a standard deviation near 13, so both
    // limits lie about six deviations away and chance failures are very rare.
    EXPECT_GT(critical, 120);
    EXPECT_LT(critical, 290);
}

TEST_F(Skills, DanHealsHalfTheCappedMaximumAndHasNoActivePhase) {
    Boss& boss = boost.SkilledBoss(hall, TypeBoss::Dan);
    ASSERT_EQ(Buttons().size(), 1u);
    // A duration of 0 means the press acts at once and leaves nothing to end later.
    EXPECT_FLOAT_EQ(Buttons().front()->Data().DurationActive, 0);
    EXPECT_FLOAT_EQ(Buttons().front()->Data().DurationCooldown, 50);
    boss.CurrentHp = 1;
    PressButton(*Buttons().front());
    EXPECT_EQ(boss.CurrentHp.Value(), 1 + boss.MaxHp / 2);
    // The helper bypasses the button's lock, so the second press works despite the 50 s cooldown.
    // Two halves on top of 1 reach the maximum whether MaxHp is even or odd.
    PressButton(*Buttons().front());
    EXPECT_EQ(boss.CurrentHp.Value(), boss.MaxHp) << "capped";
}

TEST_F(Skills, ChuckHealsTwoPercentEverySecondWhileActive) {
    Boss& boss = boost.SkilledBoss(hall, TypeBoss::Chuck);
    boss.CurrentHp = 10;
    // Repeats the heal's float sum from a health of 10 and truncates it, which gives the whole
    // points one tick adds.
    const int tick = static_cast<int>(static_cast<float>(boss.MaxHp) * 0.02f + 10.0f) - 10;
    ASSERT_GT(tick, 0);
    // The extra 0.01 s makes sure the third tick has happened. The tolerance of 3 allows one point
    // of rounding per tick.
    world.Advance(3.01);
    EXPECT_NEAR(boss.CurrentHp.Value(), 10 + 3 * tick, 3);
    const int hp = boss.CurrentHp.Value();
    boss.DeactivateSkillDelay(100);
    world.Advance(3);
    EXPECT_EQ(boss.CurrentHp.Value(), hp);
}

TEST_F(Skills, FreddiesAuraWeakensTheTurretsInsideItUntilTheyLeaveOrItGoes) {
    // The turret is built before the boss appears, so the aura has to find a turret that is
    // already standing there.
    Turret& turret = dynamic_cast<Turret&>(boost.Build(player, TypeBuilding::Turret, 0));
    Boss& boss = boost.SkilledBoss(hall, TypeBoss::Freddie);
    auto freddie = Skill<FreddieSkillBooster>(TypeBoss::Freddie);
    ASSERT_NE(freddie->GetTrigger(), nullptr);
    const Vector2 turretAt = turret.transform().Position().XY();
    EXPECT_FLOAT_EQ(turret.MultiplyDamageFredie, 0.85f) << "the hall is within 4 of tile 0";
    // 12 units away is well outside the aura's reach of 4, and the next stop, 2 units below the
    // turret, is well inside it.
    boost.MoveBoss(boss, turretAt + Vector2{12, 0});
    EXPECT_FLOAT_EQ(turret.MultiplyDamageFredie, 1.0f);
    boost.MoveBoss(boss, turretAt + Vector2{0, -2});
    EXPECT_FLOAT_EQ(turret.MultiplyDamageFredie, 0.85f);
    boss.DeactivateSkillDelay(2);
    // The contact with the removed aura needs frames to end before the turret's factor goes back
    // to 1.
    world.Frames(2);
    EXPECT_FLOAT_EQ(turret.MultiplyDamageFredie, 1.0f) << "the aura went with the silence";
    world.Advance(2.1);
    EXPECT_FLOAT_EQ(turret.MultiplyDamageFredie, 0.85f) << "a new aura";
    // The returned skill must have one aura; a leftover from before the silence would be counted
    // here.
    EXPECT_EQ(LiveComponents<FreddieTriggerTurret>(world.GetEngine()).size(), 1u);
    boss.KillBoss();
    world.Frames(2);
    EXPECT_FLOAT_EQ(turret.MultiplyDamageFredie, 1.0f);
}

TEST_F(Skills, PinHurtsTheBuildingsThatCameInBeforeTheFirstBed) {
    BuildingBase& turret = boost.Build(player, TypeBuilding::Turret, 0);         // (5.55, 10.6)
    BuildingBase& battery = boost.Build(player, TypeBuilding::SolarBattery, 9);  // (10.05, 11.75)
    Bed& bed = world.BedOf(1);                                                   // (7.8, 13.4)
    Door& door = world.DoorOf(1);
    // Starts far to the left, so that the trigger is empty and the order of entry is set by the
    // moves below alone.
    Boss& boss = boost.SkilledBoss(Vector2{-3, 10.6f}, TypeBoss::Pin);
    auto pin = Skill<PinSkillBooster>(TypeBoss::Pin);
    ASSERT_NE(pin->GetTrigger(), nullptr);
    ASSERT_TRUE(pin->GetTrigger()->CurrentBuildings().empty());
    // The stops bring in one building after another. The first is 4.35 from the turret but about
    // 7.2 from the bed, the second about 3.9 from the bed and 6.5 from the battery, the third
    // about 3.9 from the battery.
    boost.MoveBoss(boss, {1.2f, 10.6f});
    boost.MoveBoss(boss, {4.0f, 14.2f});
    boost.MoveBoss(boss, {6.5f, 13.4f});
    const std::vector<BuildingBase*> order = pin->GetTrigger()->CurrentBuildings();
    ASSERT_GE(order.size(), 3u);
    ASSERT_EQ(order[0], &turret);
    ASSERT_EQ(order[1], &bed);
    const int turretHp = turret.CurrentHp.Value(), batteryHp = battery.CurrentHp.Value();
    const int bedHp = bed.CurrentHp.Value(), doorHp = door.CurrentHp.Value();
    // One tick takes 3 percent of the turret's maximum, cut to a whole number; 2 s make two ticks.
    const int part = static_cast<int>(static_cast<float>(turret.MaxHp) * 0.03f);
    ASSERT_GT(part, 0);
    world.Advance(2.0);
    EXPECT_EQ(turretHp - turret.CurrentHp.Value(), 2 * part);
    // The battery entered after the bed. The bed ends the walk through the list, so neither it nor
    // what follows loses health.
    EXPECT_EQ(battery.CurrentHp.Value(), batteryHp);
    EXPECT_EQ(bed.CurrentHp.Value(), bedHp);
    EXPECT_EQ(door.CurrentHp.Value(), doorHp);
    boss.DeactivateSkillDelay(100);
    const int hp = turret.CurrentHp.Value();
    world.Advance(2.0);
    EXPECT_EQ(turret.CurrentHp.Value(), hp) << "silenced";
}

}  // namespace
}  // namespace nk

namespace nk {
namespace {

// The shared boosters outlive the night; what they hold of it must not.
TEST(BoostLifetime, SharedBoostersForgetTheNightsCharactersAndPiecesWhenTheyGo) {
    BoostWorld boost;
    HouseWorld& world = boost.World();
    Survivalist& player = world.SleeperIn(1);
    auto draco = std::dynamic_pointer_cast<DracoBooster>(
        boost.Boosters().GetSurvivalistBooster(SurvivalistType::Draco));
    // Confirms the link exists first; otherwise the null check after the destruction would prove
    // nothing.
    ASSERT_EQ(draco->GetSurvivalist(), &player);
    Boss& mara = boost.SkilledBoss({7.8f, 7.2f}, TypeBoss::Mara);
    Boss& freddie = boost.SkilledBoss({14.2f, 7.2f}, TypeBoss::Freddie);
    auto maraSkill =
        std::dynamic_pointer_cast<MaraSkillBooster>(boost.Boosters().GetBossBooster(TypeBoss::Mara));
    auto freddieSkill =
        std::dynamic_pointer_cast<FreddieSkillBooster>(boost.Boosters().GetBossBooster(TypeBoss::Freddie));
    ASSERT_NE(maraSkill->GetButton(), nullptr);
    ASSERT_NE(freddieSkill->GetTrigger(), nullptr);
    // Leaves the effect running, so that the destruction has to end it as well as clear the
    // pointers.
    maraSkill->Press();
    // The objects are destroyed directly, without KillBoss, so the boosters must let go on
    // destruction too and not only on a death.
    Destroy(&player.gameObject());
    Destroy(&mara.gameObject());
    Destroy(&freddie.gameObject());
    world.Frames(2);
    EXPECT_EQ(draco->GetSurvivalist(), nullptr);
    EXPECT_EQ(maraSkill->GetBoss(), nullptr);
    EXPECT_EQ(maraSkill->GetButton(), nullptr);
    EXPECT_FALSE(maraSkill->IsEffectRunning());
    EXPECT_EQ(freddieSkill->GetBoss(), nullptr);
    EXPECT_EQ(freddieSkill->GetTrigger(), nullptr);
    EXPECT_TRUE(LiveComponents<ButtonActivateBooster>(world.GetEngine()).empty());
    // The next night's boss starts from the base values.
    Boss& next = boost.SkilledBoss({7.8f, 7.2f}, TypeBoss::Mara);
    EXPECT_FLOAT_EQ(next.BoosterValuesBoss.TakenDamageMultiply, 1.0f);
    // The same shared booster now serves the new boss, with one fresh button.
    EXPECT_EQ(maraSkill->GetBoss(), &next);
    EXPECT_EQ(LiveComponents<ButtonActivateBooster>(world.GetEngine()).size(), 1u);
}

}  // namespace
}  // namespace nk
