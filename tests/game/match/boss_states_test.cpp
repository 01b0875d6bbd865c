/*
 * Plays hunts in a simulated match and checks which state the boss is in, which target it holds
 * and when it strikes. A test places survivalists and bosses in a BossWorld, advances time by
 * frames, seconds or until a condition holds, and then reads the boss itself or the sequence of
 * states in the night record. Agent bosses find their own way among walkers, doors, beds and
 * healing spawners, while the player's boss follows the stick and attacks buildings in reach. The
 * replay tests at the end run one seed twice and compare the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/LevelLayout.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/SpawnerBoss.h"
#include "game/match/Survivalist.h"
#include "game/match/boss_support.h"
#include "game/match/bossai/BossStates.h"

namespace nk {
namespace {

// The states a boss of the type went through, from the night record.
std::vector<std::string> States(BossWorld& world) {
    // Collects the states in record order without telling bosses apart, so a run of states is
    // clear only in a world with one boss.
    std::vector<std::string> states;
    for (const std::string& line : world.Record().Lines()) {
        auto json = nlohmann::json::parse(line);
        // The default "" lets lines without an event name, like those of other events, drop out.
        if (json.value("event", "") == "boss_state") states.push_back(json.value("state", ""));
    }
    return states;
}

// The run must appear without gaps: in KickDoor, GoToBed, GoToRandomDoor the pair KickDoor,
// GoToRandomDoor is not found.
bool Saw(const std::vector<std::string>& states, const std::vector<std::string>& run) {
    return std::search(states.begin(), states.end(), run.begin(), run.end()) != states.end();
}

float Distance(Vector2 a, Vector2 b) {
    return (a - b).Length();
}

Vector2 At(const Component& c) {
    return c.transform().Position().XY();
}

TEST(BossHunt, ABossCatchesAWalkingSurvivalistAndThenStandsWithNothingLeft) {
    BossWorld world;
    Survivalist& walker = world.CreateWalker(LevelLayout::ForLevel(3).RespawnSurvivalist());
    Boss& boss = world.CreateAgentBoss(world.BossSpawn());
    EXPECT_EQ(boss.CurrentState(), nullptr) << "the hunt starts on the next frame";
    world.Frames(1);
    EXPECT_TRUE(boss.IsInState<GoToWanderingSurvivalistState>());
    EXPECT_EQ(boss.GetTargetWanderingSurvivalist(), &walker);

    ASSERT_TRUE(world.AdvanceUntil([&] { return walker.IsKilled.Value(); }, 15));
    // The catch happens on touch, so the centres are at most the two radii apart, with 0.05 for
    // the movement of a step.
    EXPECT_LT(Distance(At(boss), At(walker)), Boss::BodyRadius + Survivalist::BodyRadius + 0.05f);
    EXPECT_TRUE(boss.IsInState<WinnerBossState>());
    EXPECT_EQ(boss.GetNavMeshAgent()->Speed(), 0.0f) << "the winner stands";
    // The second GoToWanderingSurvivalist is the look for another walker after the catch. It finds
    // none, the draw of a door finds none either, and the boss ends as winner.
    EXPECT_TRUE(Saw(States(world), {"GoToWanderingSurvivalist", "GoToWanderingSurvivalist", "GoToRandomDoor",
                                    "Winner"}));
}

TEST(BossHunt, ATargetThatLiesDownOutsideARoomIsReplacedByTheNextWalker) {
    BossWorld world;
    Survivalist& first = world.CreateWalker(world.DoorApproach(2) + Vector2{0, -1.5f});
    Survivalist& second = world.CreateWalker(LevelLayout::ForLevel(3).RespawnSurvivalist());
    Boss& boss = world.CreateAgentBoss(world.BossSpawn());
    world.Frames(2);
    ASSERT_EQ(boss.GetTargetWanderingSurvivalist(), &first);
    ASSERT_FALSE(boss.IntoRoom.Value());
    // No frame passes between this assignment and the checks: the change of target has to happen
    // inside the assignment itself.
    first.IsOnBed = true;  // as if it reached a bed
    EXPECT_TRUE(boss.IsInState<GoToWanderingSurvivalistState>());
    EXPECT_EQ(boss.GetTargetWanderingSurvivalist(), &second);
}

// Everybody asleep in room 2; the boss comes from its spawn.
class BossAtTheDoor : public ::testing::Test {
protected:
    BossAtTheDoor() : sleeper(world.SleeperIn(2)), door(world.DoorOf(2)), bed(world.BedOf(2)) {}

    // Makes a boss and logs the time of its hits on room 2's door, but only those struck in
    // KickDoorState; hits on the bed or on other doors are left out. The callback holds the
    // fixture and the boss by address, so both must be alive whenever it runs.
    Boss& Spawn(Vector2 at) {
        Boss& b = world.CreateAgentBoss(at);
        b.InvokeDamage.Subscribe([this, &b](BuildingBase& building) {
            if (&building == &door && b.IsInState<KickDoorState>()) kicks.push_back(world.Now());
        }).Forget();
        return b;
    }

    // Comes first because the references below are bound to objects taken from it, and members are
    // initialised in this order.
    BossWorld world;
    Survivalist& sleeper;
    Door& door;
    Bed& bed;
    std::vector<double> kicks;
};

TEST_F(BossAtTheDoor, KicksTheDrawnDoorAtItsAttackRate) {
    struct Case {
        float speedDamageMultiply;
        float slowing;  // the shocker's attack-rate factor, 1 for none
        double interval;
    };
    // The attack rate is the product of both factors: 1.5 * 0.8 = 1.2 kicks a second, one in about
    // 0.833 s. A case runs in its own world w with a fixed seed, so the fixture's world and its
    // sleeper take no part.
    for (const Case c : {Case{1, 1, 1.0}, Case{1.5f, 1, 1 / 1.5}, Case{1.5f, 0.8f, 1 / 1.2}}) {
        SCOPED_TRACE(c.interval);
        BossWorld w(3, 1);
        w.SleeperIn(2);
        Door& d = w.DoorOf(2);
        // Enough health to outlast the measured kicks; a broken door would end the state early.
        d.CurrentHp = 100000;
        Boss& b = w.CreateAgentBoss(w.BossSpawn());
        b.BoosterValuesBoss.SpeedDamageMultiply = c.speedDamageMultiply;
        std::vector<double> times;
        b.InvokeDamage.Subscribe([&](BuildingBase& building) {
            if (&building == &d) times.push_back(w.Now());
        }).Forget();
        ASSERT_TRUE(w.AdvanceUntil([&] { return b.IsInState<KickDoorState>(); }, 20));
        EXPECT_EQ(b.CurrentTargetDoor.Get(), &d);
        EXPECT_EQ(times.size(), 1u) << "the first kick comes at once";
        w.AdvanceUntil([&] {
            // A slowing lapses 2 s after the last call, so it is renewed at each check of the
            // condition and holds through all the gaps.
            if (c.slowing != 1) b.SetSpeedDelayAttack(c.slowing);  // the shocker's slowing on each kick
            return times.size() >= 6;
        }, 10);
        ASSERT_GE(times.size(), 6u);
        for (size_t i = 1; i < times.size(); ++i) {
            // Kicks fall on simulation steps, so an interval that is no whole number of steps is
            // rounded up. A gap may run over by less than 0.021 s but may not fall short, apart
            // from rounding in the last digits.
            const double gap = times[i] - times[i - 1];
            EXPECT_GE(gap, c.interval - 1e-6);
            EXPECT_LT(gap, c.interval + 0.021) << "within one fixed step of the rate";
        }
        EXPECT_EQ(b.GetCountKicks(), static_cast<int>(times.size())) << "each kick is experience";
    }
}

TEST_F(BossAtTheDoor, WrecksTheDoorThenTheBedAndTheSleeperDies) {
    Boss& boss = Spawn(world.BossSpawn());
    // Twentyfold damage brings down the door and then the bed within the 40 s limit, yet the door
    // still takes more than one kick.
    boss.BoosterValuesBoss.MultiplyDamage = 20;
    ASSERT_TRUE(world.AdvanceUntil([&] { return sleeper.IsKilled.Value(); }, 40));
    EXPECT_TRUE(Saw(States(world), {"GoToWanderingSurvivalist", "GoToRandomDoor", "KickDoor", "GoToBed",
                                    "GoToRandomDoor", "Winner"}))
        << "the wrecked bed sends the boss to draw a door, none is left, the boss stands";
    EXPECT_GE(kicks.size(), 2u);
    EXPECT_EQ(world.Core().GetBedByNumber(2), nullptr) << "the room left the night";
    // One more frame shows that the stand lasts and is not just passed through.
    world.Frames(1);
    EXPECT_TRUE(boss.IsInState<WinnerBossState>());
}

TEST_F(BossAtTheDoor, DrawnWhileAlreadyTouchingTheDoorItKicksAtOnce) {
    // At the plain rate of one kick a second, 1.5 s is past that first interval, so a kick is due
    // as soon as the state is entered.
    world.Advance(1.5);  // the first kick of a state waits one interval from the start of time
    Boss& boss = Spawn(world.DoorApproach(2));
    world.Frames(2);
    EXPECT_TRUE(boss.IsInState<KickDoorState>()) << "no new contact comes, the touch is seen on entry";
    EXPECT_EQ(kicks.size(), 1u);
}

TEST_F(BossAtTheDoor, OnlyTheDrawnDoorStartsTheKicking) {
    world.SleeperIn(3);
    // Standing at door 2's approach, with door 3 drawn: the boss leaves door 2 alone.
    Boss& boss = Spawn(world.DoorApproach(2));
    world.Frames(1);
    Door& other = world.DoorOf(3);
    // Entering the state again draws again. The counter seeds nothing, it only limits the tries;
    // with two doors to draw from, 20 tries are very unlikely to miss door 3, and the assert below
    // ends the test if they do.
    for (int seed = 0; seed < 20 && boss.CurrentTargetDoor.Get() != &other; ++seed) {
        boss.EnterState<GoToRandomDoorState>();
    }
    ASSERT_EQ(boss.CurrentTargetDoor.Get(), &other);
    EXPECT_TRUE(boss.IsInState<GoToRandomDoorState>());
    ASSERT_TRUE(world.AdvanceUntil([&] { return boss.IsInState<KickDoorState>(); }, 10));
    EXPECT_LT(Distance(At(boss), world.DoorApproach(3)), 1.5f) << "it kicked from the drawn door";
}

TEST_F(BossAtTheDoor, RetreatsBelowAFifthToTheNearestSpawnerAndComesBackAboveFourFifths) {
    Boss& boss = Spawn(world.BossSpawn());
    door.CurrentHp = 100000;
    ASSERT_TRUE(world.AdvanceUntil([&] { return boss.IsInState<KickDoorState>(); }, 20));
    // Armed while the boss kicks, with chance 1, so the roll that comes with the retreat is
    // certain to spring it.
    boss.TakeTrap(1, 1.5f);
    // 15 % is below the limit of 20 %. The retreat begins within this assignment, as the checks
    // that follow run without a frame between.
    boss.CurrentHp = static_cast<int>(0.15f * static_cast<float>(boss.MaxHp));
    EXPECT_TRUE(boss.IsInState<GoToSpawnState>());
    EXPECT_TRUE(boss.IsStunned()) << "the armed trap springs on the retreat";
    EXPECT_EQ(boss.GetNavMeshAgent()->Speed(), 0.0f);
    // The trap holds the boss in place, so the nearest spawner measured now is the nearest one
    // from where the retreat began.
    SpawnerBoss* nearest = world.Core().GetClosestSpawner(At(boss));
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(boss.GetTargetPos().XY(), At(*nearest));

    ASSERT_TRUE(world.AdvanceUntil([&] { return nearest->IsHealing(boss); }, 20));
    // Halfway up the boss still waits.
    world.AdvanceUntil([&] { return boss.CurrentHp.Value() >= boss.MaxHp / 2; }, 5);
    // Two limits keep the boss from swinging back and forth: at half health it is well above the
    // 20 % that sent it away, but it stays until it has passed 80 %.
    EXPECT_TRUE(boss.IsInState<GoToSpawnState>());
    ASSERT_TRUE(world.AdvanceUntil([&] { return !boss.IsInState<GoToSpawnState>(); }, 5));
    EXPECT_GT(static_cast<float>(boss.CurrentHp.Value()), 0.8f * static_cast<float>(boss.MaxHp));
    EXPECT_TRUE(boss.IsInState<GoToRandomDoorState>());
    // Room 2 has the only sleeper, so the new draw can only give the same door.
    EXPECT_EQ(boss.CurrentTargetDoor.Get(), &door);
    ASSERT_TRUE(world.AdvanceUntil([&] { return boss.IsInState<KickDoorState>(); }, 20)) << "and kicks again";
}

TEST_F(BossAtTheDoor, AWeakBossPassingItsDoorGoesOnToHeal) {
    Boss& boss = Spawn(world.DoorApproach(2));
    // Set before the first frame, so the boss is already weak when its hunt starts, although it
    // stands at its door.
    boss.CurrentHp = static_cast<int>(0.15f * static_cast<float>(boss.MaxHp));
    world.Frames(2);
    EXPECT_TRUE(boss.IsInState<GoToSpawnState>());
    world.Advance(1);
    EXPECT_TRUE(kicks.empty());
    // The record is searched as well as the kicks, since a KickDoor state entered and left without
    // a strike would leave no time in the list.
    EXPECT_FALSE(Saw(States(world), {"KickDoor"}));
}

TEST_F(BossAtTheDoor, ABurnToZeroOnTheWayToHealKillsWithoutALife) {
    Boss& boss = Spawn(world.DoorApproach(2));
    // Below a fifth, so the first frames send the boss to heal; it is also little enough for the
    // first burn tick to empty the bar.
    boss.CurrentHp = 5;
    int reincarnations = 0, deaths = 0;
    boss.Reincarnation.Subscribe([&] { ++reincarnations; }).Forget();
    boss.Death.Subscribe([&] { ++deaths; }).Forget();
    Ref<Boss> ref(boss);
    world.Frames(2);
    ASSERT_TRUE(boss.IsInState<GoToSpawnState>());
    boss.Fire();
    // Spans the one tick at 1 s. The boss is gone after this wait, so only the counters and ref
    // are read, and boss must not be used again.
    world.Advance(1.1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(reincarnations, 0);
    EXPECT_FALSE(ref);
}

TEST_F(BossAtTheDoor, ABossSentToABedWhoseRoomIsGoneDrawsAnotherDoor) {
    world.SleeperIn(3);
    Boss& boss = Spawn(world.BossSpawn());
    door.CurrentHp = 100000;
    // Both doors must hold: a door broken by kicks would send the boss to the bed before the test
    // wrecks it.
    world.DoorOf(3).CurrentHp = 100000;
    ASSERT_TRUE(world.AdvanceUntil([&] { return boss.IsInState<KickDoorState>(); }, 25));
    // Which of the two doors was drawn depends on the random stream, so the test asks for the room
    // and works out the other door from it.
    Door* kicked = boss.CurrentTargetDoor.Get();
    const int room = boss.GetCurrentNumberDoor();
    Door* otherDoor = room == 2 ? &world.DoorOf(3) : &door;
    // Another boss wrecks the bed: the room leaves the night and its door goes with it.
    world.BedOf(room).Wreck();
    EXPECT_FALSE(kicked->Closed);
    // Kicking is accepted too, because a boss that already touches the drawn door starts at once.
    EXPECT_TRUE(boss.IsInState<GoToRandomDoorState>() || boss.IsInState<KickDoorState>());
    EXPECT_EQ(boss.CurrentTargetDoor.Get(), otherDoor);
    // The opened door sends the boss to the bed, and the missing room sends it straight on to a
    // draw. The stay in GoToBed is over before any check can see it, so only the record shows it.
    EXPECT_TRUE(Saw(States(world), {"KickDoor", "GoToBed", "GoToRandomDoor"}));
}

TEST_F(BossAtTheDoor, ABedBehindAClosedDoorIsReachedThroughTheDoor) {
    Boss& boss = Spawn(world.BossSpawn());
    boss.BoosterValuesBoss.MultiplyDamage = 20;
    // Lets the hunt start first; starting on a later frame, it would replace the state forced
    // below.
    world.Frames(2);
    // A followed survivalist lay down while the boss was in another room: the bed's door is shut.
    boss.EnterState<GoToBedState>(bed);
    // The door is made the target on entering the state, before any frame, and the bed's turn
    // comes only after the kicking.
    EXPECT_EQ(boss.CurrentTargetDoor.Get(), &door);
    ASSERT_TRUE(world.AdvanceUntil([&] { return boss.IsInState<KickDoorState>(); }, 20));
    ASSERT_TRUE(world.AdvanceUntil([&] { return sleeper.IsKilled.Value(); }, 30));
}

TEST(BossShutIn, ABossShutInARoomBreaksOutThroughThatRoomsDoor) {
    // Sleepers in rooms 1 and 3 leave two doors to draw. Several seeds are tried because a single
    // one might happen to draw door 1 and prove nothing about the shut-in case.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        BossWorld world(3, seed);
        Survivalist& inside = world.SleeperIn(1);
        Survivalist& elsewhere = world.SleeperIn(3);
        const LevelLayout layout = LevelLayout::ForLevel(3);
        const LevelLayout::Room& room = *layout.FindRoom(1);
        // A point inside the room: level with the first tile and in line with the door.
        const Vector2 standing{room.door.position.x, room.tiles.front().y};
        Boss& boss = world.CreateAgentBoss(standing);
        boss.BoosterValuesBoss.MultiplyDamage = 20;
        world.Frames(2);
        ASSERT_EQ(boss.RoomInside(), &world.RoomNumber(1));
        EXPECT_EQ(boss.CurrentTargetDoor.Get(), &world.DoorOf(1)) << "whatever door was drawn";
        ASSERT_TRUE(world.AdvanceUntil([&] { return inside.IsKilled.Value(); }, 40));
        // The second death shows that the boss really got out and went on to another room.
        ASSERT_TRUE(world.AdvanceUntil([&] { return elsewhere.IsKilled.Value(); }, 60));
    }
}

TEST(BossWinner, LeavingTheWinnersStandByAReincarnationTheBossWalksAgain) {
    BossWorld world;
    Boss& boss = world.CreateAgentBoss(world.BossSpawn());
    world.Frames(2);
    ASSERT_TRUE(boss.IsInState<WinnerBossState>());
    ASSERT_EQ(boss.GetNavMeshAgent()->Speed(), 0.0f);
    // Added only once the boss stands as winner, so the hunt that follows the reincarnation is the
    // one that finds it.
    Survivalist& walker = world.CreateWalker(LevelLayout::ForLevel(3).RespawnSurvivalist());
    // A hit of a million empties the bar whatever the maximum is. It costs a reincarnation and not
    // the boss, and the hunt starts again within the call.
    ASSERT_TRUE(boss.TakeDamageIsPostKilled(1e6f));
    EXPECT_TRUE(boss.IsInState<GoToWanderingSurvivalistState>());
    EXPECT_FLOAT_EQ(boss.GetNavMeshAgent()->Speed(), Boss::StartSpeed);
    ASSERT_TRUE(world.AdvanceUntil([&] { return walker.IsKilled.Value(); }, 15));
}

TEST(BossWinner, ASleeperBehindABrokenDoorIsStillHunted) {
    BossWorld world;
    Survivalist& sleeper = world.SleeperIn(4);
    // The boss that broke the door went away before the bed.
    world.DoorOf(4).Wreck();
    world.Frames(1);
    Boss& boss = world.CreateAgentBoss(world.BossSpawn());
    world.Frames(2);
    // With the door broken there is none to draw, which alone would make the boss a winner; the
    // living sleeper has to send it to the bed instead.
    EXPECT_TRUE(boss.IsInState<GoToBedState>());
    ASSERT_TRUE(world.AdvanceUntil([&] { return sleeper.IsKilled.Value(); }, 30));
}

// The player's boss in the corridor.
class MineBoss : public ::testing::Test {
protected:
    BossWorld world;
};

TEST_F(MineBoss, TheJoystickSteersItAtItsSpeed) {
    const Vector2 start{12.0f, 7.4f};
    Boss& boss = world.CreateMineBoss(start);
    world.Frames(2);
    ASSERT_TRUE(boss.IsInState<ControlledBossState>());
    world.Advance(0.5);
    EXPECT_LT(Distance(At(boss), start), 0.01f) << "no stick, no move";
    world.Input().Stick = {1, 0};
    // One second at full stick covers as many units as the speed, so the expected shift is
    // StartSpeed itself, and later StartSpeed * 1.3 the other way.
    world.Advance(1.0);
    EXPECT_NEAR(At(boss).x, start.x + Boss::StartSpeed, 0.1f);
    EXPECT_NEAR(At(boss).y, start.y, 0.01f);
    world.Input().Stick = {0, 0};
    boss.SetMultiplyVelocity(1.3f);
    const Vector2 here = At(boss);
    world.Input().Stick = {-1, 0};
    world.Advance(1.0);
    EXPECT_NEAR(At(boss).x, here.x - Boss::StartSpeed * 1.3f, 0.1f);
}

TEST_F(MineBoss, EveryBuildingInReachIsAttackedAndLeavingOneStopsOnlyIt) {
    // Buildings need an owner. This one sleeps in room 3, away from the two tiles under attack in
    // room 1.
    Survivalist& owner = world.SleeperIn(3);
    const LevelLayout layout = LevelLayout::ForLevel(3);
    const LevelLayout::Room& room = *layout.FindRoom(1);
    auto factory = world.Resolve<IGameFactoryService>();
    FloorTileRoom& tileA = *world.RoomNumber(1).TilesRoom.at(0);
    FloorTileRoom& tileB = *world.RoomNumber(1).TilesRoom.at(1);
    BuildingBase& a = *factory->CreateAgentBuilding(owner, TypeBuilding::SolarBattery, tileA);
    BuildingBase& b = *factory->CreateAgentBuilding(owner, TypeBuilding::SolarBattery, tileB);
    a.CurrentHp = 100000;
    b.CurrentHp = 100000;
    // Halfway between the first two tiles and 0.8 below the first, where both buildings are in
    // reach at once.
    const Vector2 between{(room.tiles[0].x + room.tiles[1].x) / 2, room.tiles[0].y - 0.8f};
    Boss& boss = world.CreateMineBoss(between);
    std::vector<double> hitsA, hitsB;
    boss.InvokeDamage.Subscribe([&](BuildingBase& hit) {
        (&hit == &a ? hitsA : hitsB).push_back(world.Now());
    }).Forget();
    world.Frames(3);
    ASSERT_TRUE(boss.IsAutomaticallyAttacking(a));
    ASSERT_TRUE(boss.IsAutomaticallyAttacking(b));
    // The hits come at about 0, 1, 2 and 3 s, four for each building; the extra 0.01 keeps the
    // last one from falling on the edge of the wait. Both series feed the same kick counter, which
    // reaches 8.
    world.Advance(3.01);
    EXPECT_EQ(hitsA.size(), 4u) << "the first hit at once, then one a second";
    EXPECT_EQ(hitsB.size(), 4u);
    for (size_t i = 1; i < hitsA.size(); ++i) EXPECT_NEAR(hitsA[i] - hitsA[i - 1], 1.0, 1e-6);
    EXPECT_EQ(boss.GetCountKicks(), static_cast<int>(hitsA.size() + hitsB.size())) << "every hit is experience";

    // Steer right until a is out of reach.
    world.Input().Stick = {1, 0};
    ASSERT_TRUE(world.AdvanceUntil([&] { return !boss.IsAutomaticallyAttacking(a); }, 2));
    // Released as soon as a is out of reach, so that the boss does not walk away from b too.
    world.Input().Stick = {0, 0};
    ASSERT_TRUE(boss.IsAutomaticallyAttacking(b));
    // Counted after the steering, so hits on the way do not matter. From here a's count must stand
    // still, while 2.01 s bring b at least two more.
    const size_t aHits = hitsA.size(), bHits = hitsB.size();
    world.Advance(2.01);
    EXPECT_EQ(hitsA.size(), aHits);
    EXPECT_GE(hitsB.size(), bHits + 2);
}

TEST_F(MineBoss, AReincarnationEndsTheAttacksAndStartsTheSteeringAgain) {
    Survivalist& owner = world.SleeperIn(3);
    FloorTileRoom& tile = *world.RoomNumber(1).TilesRoom.at(0);
    BuildingBase& building =
        *world.Resolve<IGameFactoryService>()->CreateAgentBuilding(owner, TypeBuilding::SolarBattery, tile);
    building.CurrentHp = 100000;
    const LevelLayout layout = LevelLayout::ForLevel(3);
    const LevelLayout::Room& room = *layout.FindRoom(1);
    Boss& boss = world.CreateMineBoss(world.BossSpawn());
    world.Frames(2);
    // Puts the boss in reach of the building at once, without steering it through the corridor.
    boss.GetNavMeshAgent()->Warp(Vector2{room.tiles[0].x, room.tiles[0].y - 0.8f});
    world.Frames(2);
    ASSERT_TRUE(boss.IsAutomaticallyAttacking(building));
    ASSERT_TRUE(boss.TakeDamageIsPostKilled(1e6f));
    // The attack has to end inside the damage call, before a frame could remove the building from
    // reach by itself.
    EXPECT_FALSE(boss.IsAutomaticallyAttacking(building));
    EXPECT_TRUE(boss.IsInState<ControlledBossState>());
    EXPECT_EQ(boss.GetCountReincarnations(), Boss::CountReincarnationsMine - 1);
    const int hp = building.CurrentHp.Value();
    // At one hit a second, an attack still running would show in the building's health by now.
    world.Advance(2);
    EXPECT_EQ(building.CurrentHp.Value(), hp) << "nothing is hit from the spawn point";
}

TEST(BossReplay, TheSameSeedGivesTheSameNight) {
    auto run = [](uint64_t seed) {
        BossWorld world(3, seed);
        world.SleeperIn(2);
        world.SleeperIn(5);
        world.SleeperIn(6);
        Survivalist& walker = world.CreateWalker(LevelLayout::ForLevel(3).RespawnSurvivalist());
        (void)walker;
        Boss& first = world.CreateAgentBoss(world.BossSpawn());
        // A chance between 0 and 1 makes the damage hang on random draws, so runs whose streams
        // drifted apart would write different records.
        first.BoosterValuesBoss.ChanceCriticalDamage = 0.3f;
        first.BoosterValuesBoss.MultiplyCriticalDamage = 4;
        world.CreateAgentBoss(world.BossSpawn(), TypeBoss::Mara);
        world.Advance(45);
        return world.Record().Lines();
    };
    const auto a = run(5), b = run(5);
    EXPECT_EQ(a, b);
    // Two empty records would be equal as well, so the hits are counted to show that there was a
    // fight to compare.
    size_t hits = 0;
    for (const auto& line : a)
        if (line.find("\"boss_hit\"") != std::string::npos) ++hits;
    EXPECT_GT(hits, 10u) << "the run did something";
}

TEST(BossReplay, TheSameSeedGivesTheSameTrajectoriesBitForBit) {
    auto run = [](uint64_t seed) {
        BossWorld world(3, seed);
        world.SleeperIn(2);
        world.SleeperIn(5);
        Survivalist& walker = world.CreateWalker(LevelLayout::ForLevel(3).RespawnSurvivalist());
        // Held by Ref because the walker or a boss may be gone before the 40 s are over, and a
        // plain reference would then dangle.
        Ref<Survivalist> walkerRef(walker);
        std::vector<Ref<Boss>> bosses{Ref<Boss>(world.CreateAgentBoss(world.BossSpawn())),
                                      Ref<Boss>(world.CreateAgentBoss(world.BossSpawn(), TypeBoss::Mara))};
        bosses[0]->BoosterValuesBoss.ChanceCriticalDamage = 0.3f;
        std::vector<std::string> samples;
        auto bits = [](float f) {
            uint32_t u = 0;
            // Copies the bit pattern of the float. Printed as a decimal with six places, two
            // positions that differ in the last bits would look the same.
            std::memcpy(&u, &f, sizeof u);
            return std::to_string(u);
        };
        for (int i = 0; i < 400; ++i) {
            world.Advance(0.1);
            std::string line;
            for (auto& boss : bosses) {
                // A boss that is gone adds nothing to the line, so a death at a different sample
                // also makes the lines differ.
                if (!boss) continue;
                const Vector3 p = boss->transform().Position();
                line += bits(p.x) + "," + bits(p.y) + "," + std::to_string(boss->CurrentHp.Value()) + ";";
            }
            if (walkerRef) {
                const Vector3 p = walkerRef->transform().Position();
                line += bits(p.x) + "," + bits(p.y);
            }
            samples.push_back(line);
        }
        return samples;
    };
    const auto a = run(11), b = run(11);
    ASSERT_EQ(a.size(), b.size());
    // Compared sample by sample, so a failure names the first moment the runs part: index 0 is
    // taken at 0.1 s, index 399 at 40 s.
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "at " << (i + 1) * 0.1 << " s";
    EXPECT_NE(a.front(), a.back()) << "they moved";
}

}  // namespace
}  // namespace nk
