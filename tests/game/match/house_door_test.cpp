/*
 * Drives a door through kicks, heals, corrosion, recovery and wrecking, and checks the health,
 * events and objects that result. A test builds a HouseWorld, usually puts a boss at the approach
 * of room 3 and calls TakeDamage itself, so no boss behaviour has to run first. Night settings and
 * the boosters service go in through the world's constructor. Timers move on with Advance, while
 * destruction and window answers need Frames. Tests that outlive the door watch it through a Ref,
 * which turns empty once the object is gone. The PlayersDoor fixture adds a sleeper, whose door at
 * 0 leads to an offer instead of an immediate wreck.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshObstacle.h"
#include "game/data/DoorData.h"
#include "game/data/DoorUpgradeData.h"
#include "game/data/IStatsService.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/NightAnswers.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/boosters/IBoostersService.h"
#include "game/match/boosters/ISurvivalistBooster.h"
#include "game/match/house_support.h"
#include "game/match/ui/RecoveryDoorWindow.h"
#include "game/ui/NotEnoughCurrencyWindow.h"

namespace nk {
namespace {

// Sets just the two night values that the kick formula reads; the other fields keep their
// defaults.
GameLevelData Night(float maxPercentDowngrades, float multiplyDamageBoss) {
    GameLevelData data;
    data.MaxPercentDowngrades = maxPercentDowngrades;
    data.MultiplyDamageBoss = multiplyDamageBoss;
    return data;
}

struct KickCase {
    // With 0 a kicker is still made, but at the door of room 1, so the door under test counts
    // nobody.
    int bosses;  // in the door's trigger
    float maxPercentDowngrades;
    float multiplyDamageBoss;
    bool critical;  // 200 instead of 100
    // The health one kick must take. For 3 bosses, 70 percent and factor 0.5: p = 70 / 5 x 2 = 28,
    // and 0.72 x 100 x 0.5 = 36.
    int damage;
};

// Each kick: (1 - p / 100) x the rolled damage x the night's factor, p = MaxPercentDowngrades / 5
// x (k - 1) with k at least 1 and p within 0..100.
TEST(DoorKicks, DamageFollowsTheBossesAtTheDoorTheNightAndTheRoll) {
    // The row with 300 percent covers the upper clamp: 300 / 5 x 2 = 120 is cut to 100, which
    // leaves 0 damage rather than a negative one. The row with 0 bosses covers k: without the
    // lower limit of 1, p would be -4 and the kick would deal 104.
    const KickCase cases[] = {
        {1, 20, 1.0f, false, 100}, {2, 20, 1.0f, false, 96},  {6, 20, 1.0f, false, 80},
        {3, 70, 0.5f, false, 36},  {2, 20, 1.5f, false, 144}, {2, 20, 1.0f, true, 192},
        {1, 20, 1.0f, true, 200},  {0, 20, 1.0f, false, 100},  // kicked from outside the trigger: no more
                                                               // than the full damage
        {3, 300, 1.0f, false, 0},  // more bosses than the reduction allows: never a heal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bosses << " bosses, " << c.maxPercentDowngrades << "%, x"
                                        << c.multiplyDamageBoss << (c.critical ? ", critical" : ""));
        HouseWorld world(2, 1, Night(c.maxPercentDowngrades, c.multiplyDamageBoss));
        Door& door = world.DoorOf(3);
        std::vector<Boss*> bosses;
        for (int i = 0; i < std::max(c.bosses, 1); ++i)
            bosses.push_back(
                &world.CreateBoss(c.bosses == 0 ? world.DoorApproach(1) : world.DoorApproach(3, i), 10));
        // The formula depends on this count, so a boss placed outside the trigger has to stop the
        // case here and not show up later as wrong damage.
        ASSERT_EQ(door.GetCountAttackingBoss(), c.bosses);
        Boss& kicker = *bosses.front();
        if (c.critical) {
            // Chance 1 makes the critical certain. The boss made with factor 10 deals 100 and its
            // critical 200, so the critical factor 20 takes the place of the 10; stacked on top of
            // it, the kick would deal 2000.
            kicker.BoosterValuesBoss.ChanceCriticalDamage = 1;
            kicker.BoosterValuesBoss.MultiplyCriticalDamage = 20;
        }
        const int hp = door.CurrentHp.Value();
        // The hardest kick in the table deals 200. A door with less health would stop at 0 and the
        // measured loss would come out too small.
        ASSERT_GT(hp, 200);
        door.TakeDamage(kicker);
        EXPECT_EQ(hp - door.CurrentHp.Value(), c.damage);
    }
}

TEST(DoorKicks, ANoReflectionKickLeavesTheBossAlone) {
    HouseWorld world;
    Door& door = world.DoorOf(3);
    Boss& boss = world.CreateBoss(world.DoorApproach(3));
    ASSERT_EQ(door.GetMultiplyReflectionDamage(), 0);
    const int hp = boss.CurrentHp.Value();
    // Lives are compared as well as health, so a life lost to a reflection shows even if the
    // health was filled up again.
    const int lives = boss.GetCountReincarnations();
    door.TakeDamage(boss);
    EXPECT_EQ(boss.CurrentHp.Value(), hp);
    EXPECT_EQ(boss.GetCountReincarnations(), lives);
}

// A survivalist booster that makes its owner's door send back each kick times a factor.
class ReflectingBooster final : public ISurvivalistBooster {
public:
    explicit ReflectingBooster(int factor) : _factor(factor) {}
    // Receives upgrade data of whatever building asks and uses the cast to pick out doors. The
    // factor is written into the object passed in, and the same pointer goes back; other kinds,
    // and a null pointer, pass through unchanged.
    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override {
        if (auto door = std::dynamic_pointer_cast<DoorUpgradeData>(data)) door->MultiplyReflection = _factor;
        return data;
    }

private:
    int _factor;
};

// Hands the one reflecting booster to every survivalist type, so it does not matter which type the
// sleeper has. Bosses get no booster, which keeps their damage at what the test sets.
class ReflectingBoosters final : public IBoostersService {
public:
    explicit ReflectingBoosters(int factor) : _booster(std::make_shared<ReflectingBooster>(factor)) {}
    std::shared_ptr<ISurvivalistBooster> GetSurvivalistBooster(SurvivalistType) override { return _booster; }
    std::shared_ptr<BossSkillBoosterBase> GetBossBooster(TypeBoss) override { return nullptr; }
    std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>> GetLevelBoosters(int) override { return {}; }
    int GetCountLevelsBooster() override { return 4; }

private:
    std::shared_ptr<ReflectingBooster> _booster;
};

TEST(DoorKicks, AReflectingDoorHurtsTheKickerWithItsOwnRollAndStillTakesTheKick) {
    HouseWorld world(2, 3, Night(20, 1.0f), std::make_shared<ReflectingBoosters>(2));
    // The door gets its reflection factor through its sleeper's booster, so the room must be
    // occupied before the factor is checked.
    world.SleeperIn(3);
    Door& door = world.DoorOf(3);
    ASSERT_EQ(door.GetMultiplyReflectionDamage(), 2) << "the sleeper's booster sets it";
    Boss& boss = world.CreateBoss(world.DoorApproach(3));
    boss.BoosterValuesBoss.ChanceCriticalDamage = 0.5f;
    boss.BoosterValuesBoss.MultiplyCriticalDamage = 3;
    // Both sides get far more health than twenty kicks can use up. A reincarnation or a fallen
    // door midway would spoil the before and after differences.
    boss.MaxHp = 1000000;
    boss.CurrentHp = 1000000;
    door.MaxHp = 1000000;
    door.CurrentHp = 1000000;
    // A single boss at the door gives p = 0 and the night's factor is 1, so a kick deals exactly
    // one of these two values with no reduction or rounding in between.
    const int normal = boss.GetDPS(), critical = 3 * boss.GetDPS();
    int differentRolls = 0;
    for (int kick = 0; kick < 20; ++kick) {
        const int bossHp = boss.CurrentHp.Value(), doorHp = door.CurrentHp.Value();
        door.TakeDamage(boss);
        const int reflected = bossHp - boss.CurrentHp.Value();
        const int kicked = doorHp - door.CurrentHp.Value();
        EXPECT_TRUE(reflected == 2 * normal || reflected == 2 * critical) << reflected;
        EXPECT_TRUE(kicked == normal || kicked == critical) << kicked;
        // Dividing by the door's factor 2 gives back the roll behind the reflection, which can
        // then be compared with the roll behind the kick.
        if (reflected / 2 != kicked) ++differentRolls;
    }
    // At chance 0.5 two independent rolls agree half the time, so twenty kicks in a row without a
    // difference would come up about once in a million runs. A shared roll would always give 0.
    EXPECT_GT(differentRolls, 0) << "the reflection and the kick each roll their own critical";
}

TEST(DoorKicks, AReflectionOfNothingTakesNoLifeAndChangesNothing) {
    HouseWorld world(2, 1, Night(20, 1.0f), std::make_shared<ReflectingBoosters>(3));
    world.SleeperIn(3);
    Door& door = world.DoorOf(3);
    ASSERT_EQ(door.GetMultiplyReflectionDamage(), 3);
    // A boss that deals nothing, at its last point of health.
    Boss& boss = world.CreateBoss(world.DoorApproach(3), 0.0f);
    // One point above the floor, even the smallest reflected hit would cost a life, so a zero hit
    // that is wrongly rounded up or counted as a hit cannot pass unseen.
    boss.CurrentHp = boss.BoosterValuesBoss.LowerThresholdHp + 1;
    const int hp = boss.CurrentHp.Value();
    const int lives = boss.GetCountReincarnations();
    int reincarnations = 0;
    boss.Reincarnation.Subscribe([&] { ++reincarnations; }).Forget();
    door.TakeDamage(boss);
    EXPECT_EQ(boss.CurrentHp.Value(), hp);
    EXPECT_EQ(boss.GetCountReincarnations(), lives);
    EXPECT_EQ(reincarnations, 0);
    EXPECT_FALSE(boss.IsDead());
    // A real hit still reflects: the same boss with its damage back loses the floor's life.
    boss.BoosterValuesBoss.MultiplyDamage = 1;
    door.TakeDamage(boss);
    // Either outcome passes, so the check does not depend on how many lives the boss starts with.
    EXPECT_TRUE(reincarnations == 1 || boss.IsDead()) << "a reflection that reaches the floor takes a life";
}

TEST(DoorKicks, AnInvulnerableDoorIsKickedButLosesNothingUntilItsTimeRunsOut) {
    HouseWorld world;
    Door& door = world.DoorOf(3);
    Boss& boss = world.CreateBoss(world.DoorApproach(3));
    int pre = 0, kicked = 0;
    // The two events split a kick in half: PreKicked fires even on a shielded door, Kicked just
    // when the kick goes through. Counting both shows at which point the shield stops it.
    door.PreKicked.Subscribe([&](Boss&) { ++pre; }).Forget();
    door.Kicked.Subscribe([&](Boss&) { ++kicked; }).Forget();
    const int hp = door.CurrentHp.Value();
    door.SetInvulnerability(2);
    door.TakeDamage(boss);
    EXPECT_EQ(pre, 1);
    EXPECT_EQ(kicked, 0);
    EXPECT_EQ(door.CurrentHp.Value(), hp);
    world.Advance(1.0);
    door.SetInvulnerability(2);  // a new shield replaces the old one's end
    // The clock is now at 2.5 s. The first shield would have ended at 2.0, the second lasts from
    // 1.0 to 3.0, so the door is still covered; the next 0.6 s lead to 3.1, past the end.
    world.Advance(1.5);
    EXPECT_TRUE(door.IsInvulnerability());
    world.Advance(0.6);
    EXPECT_FALSE(door.IsInvulnerability());
    door.TakeDamage(boss);
    EXPECT_EQ(kicked, 1);
    EXPECT_LT(door.CurrentHp.Value(), hp);
}

TEST(DoorKicks, TheDoorIsAttackedUntilTheLastBossAtItLeavesOrDies) {
    HouseWorld world;
    Door& door = world.DoorOf(3);
    Boss& first = world.CreateBoss(world.DoorApproach(3, 0));
    Boss& second = world.CreateBoss(world.DoorApproach(3, 1));
    EXPECT_TRUE(door.Attacked.Value());
    EXPECT_TRUE(world.RoomNumber(3).Attacked.Value()) << "the room shows its door's state";
    // Moving the transform is noticed by the door's trigger only as frames run, hence the two
    // frames. The death further down is checked with no frame between, because it must take the
    // boss off the count at once.
    first.transform().SetPosition(Vector3{world.DoorApproach(6), 0});
    world.Frames(2);
    EXPECT_TRUE(door.Attacked.Value());
    EXPECT_EQ(door.GetCountAttackingBoss(), 1);
    second.KillBoss();
    EXPECT_FALSE(door.Attacked.Value()) << "a dead boss attacks no more";
    EXPECT_EQ(door.GetCountAttackingBoss(), 0);
}

TEST(DoorKicks, AKickToZeroWrecksTheDoorOfARoomWithoutASleeper) {
    HouseWorld world;
    // The door object is destroyed in this test, so it is held by a Ref that can be asked
    // afterwards; a plain reference would dangle.
    Ref<Door> door(world.DoorOf(3));
    // A boss made with factor 10 deals 100, so a tenth of MaxHp as the factor deals the whole of
    // MaxHp in one kick. For a door of 500 that is factor 50.
    Boss& boss = world.CreateBoss(world.DoorApproach(3), static_cast<float>(door->MaxHp) / 10);
    int wrecked = 0;
    door->Wrecked.Subscribe([&] { ++wrecked; }).Forget();
    const int updates = world.Core().NavMeshUpdates;
    door->TakeDamage(boss);
    EXPECT_EQ(wrecked, 1);
    EXPECT_FALSE(door->Closed);
    EXPECT_GT(world.Core().NavMeshUpdates, updates);
    EXPECT_TRUE(GameObject::FindObjectsOfType<RecoveryDoorWindow>().empty()) << "no offer for nobody's door";
    // The second call comes before a frame has run, while the wrecked object still exists, and
    // must not raise the event again.
    door->Wreck();
    EXPECT_EQ(wrecked, 1) << "a door breaks once";
    world.Frames(1);
    EXPECT_FALSE(door);
    EXPECT_FALSE(world.RoomNumber(3).Attacked.Value());
}

TEST(Doors, HealsStayWithinZeroAndTheMaximum) {
    HouseWorld world;
    Door& door = world.DoorOf(3);
    const int max = door.MaxHp;
    // Overshoots the bottom by 50, so a missing lower limit would leave -50.
    door.IncrementHp(-max - 50);
    EXPECT_EQ(door.CurrentHp.Value(), 0);
    door.IncrementHpPercent(25);
    // The percentage is taken of the maximum, as the current health is 0 here, and the fraction is
    // cut off: a maximum of 250 would give 62, not 62.5.
    EXPECT_EQ(door.CurrentHp.Value(), static_cast<int>(static_cast<float>(max) * 25 / 100));
    door.IncrementHp(max);
    EXPECT_EQ(door.CurrentHp.Value(), max);
    door.IncrementHpPercent(-150);
    EXPECT_EQ(door.CurrentHp.Value(), 0);
}

TEST(Doors, ADoorWithNoMaximumStaysAtZeroWhateverHealsIt) {
    HouseWorld world;
    Door& door = world.DoorOf(3);
    door.MaxHp = 0;
    door.CurrentHp = 0;
    door.IncrementHpPercent(50);
    EXPECT_EQ(door.CurrentHp.Value(), 0);
    door.IncrementHp(25);
    EXPECT_EQ(door.CurrentHp.Value(), 0);
    door.MaxHp = -5;  // a broken record
    // With a maximum of -5 the upper limit lies below the lower one. The lower one has to win, or
    // the health would turn negative.
    door.IncrementHpPercent(100);
    door.IncrementHp(25);
    EXPECT_EQ(door.CurrentHp.Value(), 0);
}

TEST(Doors, TimersOfADoorThatIsGoneNeverReachIt) {
    HouseWorld world;
    world.SleeperIn(3, false);
    Ref<Door> door(world.DoorOf(3));
    door->StartCorrosion(10, 5);
    door->SetInvulnerability(5);
    door->StartDemonInvulnerability(6);
    // Stops in the middle of all three timers, after the first corrosion tick, so each still has
    // something pending when the door goes.
    world.Advance(1.5);
    door->Wreck();
    world.Frames(1);
    ASSERT_FALSE(door);
    // Getting through this wait is the real test: a timer that still touched the destroyed door
    // would fail in here, before the last check is reached.
    world.Advance(12);  // every timer would have fired by now
    EXPECT_FALSE(door);
}

// ---- the player's door at 0

class PlayersDoor : public ::testing::Test {
protected:
    // Members are built in this order and depend on it: the world first, then the sleeper in room
    // 3, then the door and the Ref made from it.
    HouseWorld world;
    Survivalist& player = world.SleeperIn(3);
    Door& door = world.DoorOf(3);
    // Tells whether the door still exists. Once it is empty, the plain reference above must not be
    // used.
    Ref<Door> doorRef{door};
    Boss* boss = nullptr;

    void SetUp() override {
        ASSERT_EQ(door.GetSurvivalist(), &player);
        // Factor MaxHp / 10 deals exactly MaxHp, and the extra 100 adds 1000 damage, so one kick
        // is sure to bring the door down.
        boss = &world.CreateBoss(world.DoorApproach(3), static_cast<float>(door.MaxHp) / 10 + 100);
    }
    // Gives the window found last, or null when no offer is open.
    RecoveryDoorWindow* Offer() const {
        auto windows = GameObject::FindObjectsOfType<RecoveryDoorWindow>();
        return windows.empty() ? nullptr : windows.back();
    }
    // The balance is changed by a difference, so the step may be negative: going from 100 to 59
    // adds -41.
    void SetRubies(int rubies) {
        IStatsService& stats = world.Stats();
        stats.IncCountRubies(rubies - stats.CountRubies());
    }
    void BreakDown() {
        // Worked out again at each fall, because a recovery raises the door's level and the
        // maximum may have changed since SetUp.
        boss->BoosterValuesBoss.MultiplyDamage = static_cast<float>(door.MaxHp) / 10 + 100;
        door.TakeDamage(*boss);
    }
};

TEST_F(PlayersDoor, DecliningTheOfferWrecksTheDoor) {
    world.GetEngine().Local<NightAnswers>().SetAnswer(NightAnswer::Decline);
    // Taken before the fall, since the obstacle outlives the door and can't be reached through it
    // afterwards.
    Ref<NavMeshObstacle> obstacle = door._obstacleCloseDoor;
    ASSERT_TRUE(obstacle->IsCarving()) << "closed behind the sleeper";
    const int updates = world.Core().NavMeshUpdates;
    BreakDown();
    EXPECT_EQ(door.CurrentHp.Value(), 0);
    // The count starts at 3 and is lowered as the offer is made, not when it is accepted.
    EXPECT_EQ(door.GetCountRepair(), 2);
    ASSERT_NE(Offer(), nullptr);
    EXPECT_FALSE(door.IsWrecked()) << "it waits for the answer";
    // The prepared answer is picked up while frames run; until then the door stands at 0 with its
    // window open.
    world.Frames(3);
    EXPECT_FALSE(doorRef);
    // The doorway is open again: its obstacle is off (kept, so the mesh needs no rebuild).
    ASSERT_TRUE(obstacle);
    EXPECT_FALSE(obstacle->IsCarving());
    EXPECT_GT(world.Core().NavMeshUpdates, updates);
}

TEST_F(PlayersDoor, SixtyRubiesRaiseTheLevelByOneAtFullHealth) {
    SetRubies(100);
    world.GetEngine().Local<NightAnswers>().SetAnswer(NightAnswer::Accept);
    BreakDown();
    ASSERT_NE(Offer(), nullptr);
    world.Frames(3);
    ASSERT_TRUE(doorRef);
    EXPECT_EQ(door.GetCurrentNumberLevel(), 2);
    EXPECT_EQ(door.CurrentHp.Value(), door.MaxHp);
    EXPECT_EQ(world.Stats().CountRubies(), 100 - DoorData::PriceRubiesRecovery);
    world.Advance(0.3);  // the window's fade
    EXPECT_EQ(Offer(), nullptr) << "the window closed without a wreck";
}

TEST_F(PlayersDoor, TooFewRubiesOpenTheNotEnoughWindowAndChangeNothing) {
    SetRubies(DoorData::PriceRubiesRecovery - 1);
    // No answer is prepared in this test, so the window stays open and the test presses for
    // recovery itself, one ruby short of the price.
    BreakDown();
    RecoveryDoorWindow* offer = Offer();
    ASSERT_NE(offer, nullptr);
    door.TryRecoveryForRubies(*offer);
    world.Frames(1);
    EXPECT_EQ(GameObject::FindObjectsOfType<NotEnoughCurrencyWindow>().size(), 1u);
    EXPECT_EQ(world.Stats().CountRubies(), DoorData::PriceRubiesRecovery - 1);
    EXPECT_EQ(door.GetCurrentNumberLevel(), 1);
    EXPECT_EQ(door.CurrentHp.Value(), 0);
    EXPECT_EQ(Offer(), offer) << "the offer stays open";
    // While it is open the door at 0 takes no kicks.
    int pre = 0;
    door.PreKicked.Subscribe([&](Boss&) { ++pre; }).Forget();
    door.TakeDamage(*boss);
    // Unlike a shielded door, which still fires PreKicked, a door with an open offer drops the
    // kick before that event.
    EXPECT_EQ(pre, 0);
    EXPECT_FALSE(door.IsWrecked());
}

TEST_F(PlayersDoor, TheFourthFallWrecksWithNoOffer) {
    for (int fall = 1; fall <= 3; ++fall) {
        SCOPED_TRACE(fall);
        // Refilled on every round, because each recovery spends the full price.
        SetRubies(DoorData::PriceRubiesRecovery);
        BreakDown();
        RecoveryDoorWindow* offer = Offer();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(door.GetCountRepair(), 3 - fall);
        door.TryRecoveryForRubies(*offer);
        EXPECT_FALSE(door.IsRecoveryOffered()) << "over as the window starts closing";
        // The closing window has to be gone before the next fall, or Offer would find it and take
        // it for a new one.
        world.Advance(0.3);
        ASSERT_EQ(Offer(), nullptr);
        EXPECT_EQ(door.CurrentHp.Value(), door.MaxHp);
    }
    // The three offers have used the count up to 0, so this fall goes straight to the wreck,
    // within the same call.
    BreakDown();
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_TRUE(door.IsWrecked());
}

TEST_F(PlayersDoor, RecoveryAtTheTopLevelRestoresFullHealthOnly) {
    while (door.IsHasNextLevel()) door.FreeUpgrade();
    const int top = door.GetCurrentNumberLevel();
    // Takes half the health away so that the recovery has something to restore; at full health the
    // last check would prove nothing.
    door.IncrementHp(-door.MaxHp / 2);
    door.Recovery();
    EXPECT_EQ(door.GetCurrentNumberLevel(), top);
    EXPECT_EQ(door.CurrentHp.Value(), door.MaxHp);
}

TEST_F(PlayersDoor, ARecoveryArrivingAfterTheWreckDoesNothing) {
    door.Wreck();
    const int level = door.GetCurrentNumberLevel();
    // No frame has run since the wreck, so the object still exists and the call really reaches a
    // door that is wrecked but not yet destroyed.
    door.Recovery();
    EXPECT_EQ(door.GetCurrentNumberLevel(), level);
}

// ---- corrosion

TEST_F(PlayersDoor, CorrosionTicksEachSecondForItsWholeSecondsThenEnds) {
    const int max = door.MaxHp;
    door.StartCorrosion(3.5f, 8);
    EXPECT_TRUE(door.IsRusting());
    door.StartCorrosion(10, 50);  // ignored while one runs
    // Just past the first tick, so exactly one has been applied: a maximum of 250 loses 20 and
    // stands at 230.
    world.Advance(1.01);
    EXPECT_EQ(door.CurrentHp.Value(),
              static_cast<int>(static_cast<float>(max) * -8 / 100 + static_cast<float>(max)));
    // The clock reaches 3.01 s. The duration 3.5 is cut to three whole seconds, so the corrosion
    // ends with its third tick and does not wait for the remaining half second.
    world.Advance(2.0);
    EXPECT_FALSE(door.IsRusting()) << "three whole seconds, three ticks";
    const int after = door.CurrentHp.Value();
    EXPECT_LT(after, max);
    // Goes past 3.5 s too, where a fourth tick would show if the half second were rounded up.
    world.Advance(2.0);
    EXPECT_EQ(door.CurrentHp.Value(), after);
    door.StartCorrosion(1, 8);
    EXPECT_TRUE(door.IsRusting()) << "a new one may start";
}

TEST_F(PlayersDoor, ADoorCorrodedToZeroIsNotInvulnerable) {
    door.StartCorrosion(20, 10);
    // Ten ticks of 10 percent of the maximum use up full health, while the corrosion itself still
    // has time to run.
    world.Advance(10.5);
    ASSERT_EQ(door.CurrentHp.Value(), 0);
    EXPECT_FALSE(door.IsWrecked()) << "corrosion never wrecks";
    EXPECT_EQ(Offer(), nullptr);
    // The kick takes no health from a door already at 0, yet it counts as a fall and uses up one
    // of the three repairs.
    door.TakeDamage(*boss);
    EXPECT_NE(Offer(), nullptr) << "the kick at 0 brings the offer";
    EXPECT_EQ(door.GetCountRepair(), 2);
}

}  // namespace
}  // namespace nk
