/*
 * Runs survivalists through a simulated match and checks their walking, beds, wallet, door repair,
 * kill record, boosters and death. The tests build a SurvWorld, create the player with CreateMine
 * or an agent with CreateAgent, and then step time on with Frames or Advance, because walks,
 * repairs and timers progress only as the world is stepped. Results are read from the
 * survivalist's observable values and from the room, bed and door tied to it. A survivalist has to
 * lie on a bed before its door can be repaired or healed, since its door is the one of the room it
 * sleeps in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "game/data/BuildingUpgradeData.h"
#include "game/frame/Joystick.h"
#include "game/match/Bed.h"
#include "game/match/Door.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/SurvivalistCompanions.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/surv_support.h"

namespace nk {
namespace {

Vector2 Pos(const Component& c) { return c.transform().Position().XY(); }

// Steers the player's stick towards each point in turn, as a finger would; false when the walk
// did not end within the time.
bool WalkByStick(SurvWorld& world, Survivalist& survivalist, const std::vector<Vector2>& points, double maxSeconds,
                 const std::function<bool()>& done) {
    // Index of the point being walked to. It only grows, so a point once reached is not sought
    // again.
    size_t next = 0;
    // One pass is one step of 0.02 s, so a limit of 40 s allows about 2000 passes.
    for (double t = 0; t < maxSeconds; t += 0.02) {
        // Asked before the stick is used, because the stick goes away soon after the survivalist
        // lies down.
        if (done()) return true;
        Vector2 at = Pos(survivalist);
        while (next < points.size() && Vector2::Distance(at, points[next]) < 0.15f) ++next;
        // Past the last point the stick keeps pulling towards it until done() holds. The list must
        // not be empty, as back() needs an element.
        Vector2 target = next < points.size() ? points[next] : points.back();
        Vector2 way = target - at;
        // Scaled to length 1 so that the distance left does not change the push: a way of (3, 4)
        // gives (0.6, 0.8). Almost on the point, a zero direction avoids dividing by next to
        // nothing.
        world.Stick().SetDirection(way.Length() > 1e-4f ? way * (1.0f / way.Length()) : Vector2{});
        world.Frames(1);
    }
    // The stick may already be gone here, so it is fetched in the form that can return null.
    // Letting go keeps a walk that timed out from running on into the rest of the test.
    if (Joystick* stick = world.StickOrNull()) stick->SetDirection({});
    // Asked once more, since the last step may have finished the walk after the check at the
    // loop's top.
    return done();
}

// Leads to the point in front of the door, then the door, then the bed, so the walk goes in
// through the doorway instead of straight at the bed from wherever it starts.
std::vector<Vector2> WayToBed(SurvWorld& world, int room) {
    Door& door = world.DoorOf(room);
    return {door.FrontPosition().XY(), Pos(door), Pos(world.BedOf(room))};
}

// ---- walking and beds

TEST(SurvSurvivalist, ThePlayerWalksByTheStickToABedAndLiesDown) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    Vector2 start = Pos(player);
    // The walk ends on the lying down itself, not on reaching the last point, so the bed has to
    // notice the arrival within the 40 s.
    ASSERT_TRUE(WalkByStick(world, player, WayToBed(world, 3), 40, [&] { return player.IsOnBed.Value(); }))
        << "stopped at " << Pos(player).x << ", " << Pos(player).y;
    EXPECT_GT(Vector2::Distance(start, Pos(player)), 1.0f);
    // Lying down ties both sides together: the survivalist gets the room and its door, while the
    // room turns busy and the door closes.
    Room& room = world.RoomNumber(3);
    EXPECT_EQ(player.Room.Get(), &room);
    EXPECT_EQ(player.TargetBed.Get(), room.Bed.Get());
    EXPECT_TRUE(room.RoomBusy.Value());
    EXPECT_TRUE(world.DoorOf(3).Closed);
    EXPECT_EQ(player.GetDoor(), &world.DoorOf(3));
    // The stick goes once the survivalist lies down.
    world.Frames(2);
    EXPECT_EQ(world.StickOrNull(), nullptr);
}

TEST(SurvSurvivalist, TheStickMovesThePlayerAtItsWalkingSpeed) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    // The start is read two steps after creation, so that any settling in them is not counted as
    // walking.
    world.Frames(2);
    Vector2 start = Pos(player);
    // Towards the nearest door's front point, open floor all the way for a short walk.
    Vector2 way = world.DoorOf(1).FrontPosition().XY() - start;
    world.Stick().SetDirection(way * (1.0f / way.Length()));
    world.Advance(0.2);
    world.Stick().SetDirection({});
    // 0.2 s at 3 units a second makes 0.6. One late step of 0.02 s costs 0.06, which the tolerance
    // of 0.07 just covers.
    float walked = Vector2::Distance(start, Pos(player));
    // 3 units a second; the first steps may start a step late.
    EXPECT_NEAR(walked, 0.6f, 0.07f);
    world.Advance(0.2);
    EXPECT_NEAR(Vector2::Distance(start, Pos(player)), walked, 1e-4f) << "a released stick stands";
}

TEST(SurvSurvivalist, AnAgentWhoseBedIsTakenGoesToAnotherFreeBed) {
    SurvWorld world;
    Survivalist& agent = world.CreateAgent(3, SurvivalistType::Rennie, 0.0f);
    Bed& taken = world.BedOf(3);
    // A second listener on the same bed. It shows that the agent, on giving up the bed, drops its
    // own subscription and leaves the others in place.
    int otherSubscriber = 0;
    Subscription sound = taken.TookBed.Subscribe([&](Survivalist&) { ++otherSubscriber; });
    world.Frames(3);
    Survivalist& player = world.CreateMine();
    // The player takes the very bed the agent is heading for. This raises TookBed once, and the
    // agent has to choose again at that moment.
    world.PutOnBed(player, 3);
    ASSERT_TRUE(player.IsOnBed.Value());
    EXPECT_EQ(otherSubscriber, 1);
    ASSERT_TRUE(agent.TargetBed);
    EXPECT_NE(agent.TargetBed.Get(), &taken);
    EXPECT_FALSE(agent.TargetBed->IsBusy);
    Bed* newTarget = agent.TargetBed.Get();
    // The bed's other subscribers keep working; the agent no longer listens to it.
    taken.TookBed.Raise(player);
    // The hand-made raise reaches the other listener, so the count goes from 1 to 2, while the
    // agent's new target stays as it was.
    EXPECT_EQ(otherSubscriber, 2);
    EXPECT_EQ(agent.TargetBed.Get(), newTarget);
    // Up to 3000 steps, which is 60 s, ending early once the agent lies down. The check after the
    // loop catches a walk that never arrives.
    for (int i = 0; i < 3000 && !agent.IsOnBed.Value(); ++i) world.Frames(1);
    EXPECT_TRUE(agent.IsOnBed.Value());
    EXPECT_EQ(agent.Room->Bed.Get(), newTarget);
}

TEST(SurvSurvivalist, ThePlayerSentToABedWalksThereByItselfWithoutTheStick) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    world.Frames(2);
    // GoTargetBed takes no argument and walks to whatever TargetBed holds, so the target must be
    // set first.
    player.TargetBed = Ref<Bed>(world.BedOf(4));
    player.GoTargetBed();
    // The stick no longer steers it.
    Vector2 way = world.DoorOf(1).FrontPosition().XY() - Pos(player);
    // A full push straight away from door 1's front point. If the stick were still obeyed, it
    // would work against the walk to bed 4.
    world.Stick().SetDirection(way * (-1.0f / way.Length()));
    for (int i = 0; i < 3000 && !player.IsOnBed.Value(); ++i) world.Frames(1);
    ASSERT_TRUE(player.IsOnBed.Value());
    EXPECT_EQ(player.Room.Get(), &world.RoomNumber(4));
}

TEST(SurvSurvivalist, SetPositionPutsTheCharacterAtZeroDepthOnTheMesh) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    Vector2 front = world.DoorOf(2).FrontPosition().XY();
    player.SetPosition(front);
    EXPECT_FLOAT_EQ(player.transform().Position().z, 0.0f);
    EXPECT_NEAR(Pos(player).x, front.x, 1e-4f);
    // The agent is checked after two steps, so it must still be enabled and on the mesh once the
    // world has run from the new place.
    world.Frames(2);
    EXPECT_TRUE(player._navMeshAgent->IsOnNavMesh());
    EXPECT_TRUE(player._navMeshAgent->Enabled());
}

TEST(SurvSurvivalist, TheFirstNightsArrowPointsAtBedFourAndGoesOnceThePlayerLiesDown) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    ArrowSurvivalistRoom* arrow = world.Resolve<IGameFactoryService>()->CreateArrowRoomSurvivalist(player);
    ASSERT_NE(arrow, nullptr);
    // The arrow is destroyed during the test. A Ref turns false when its object goes, where the
    // raw pointer would be left dangling.
    Ref<GameObject> object(arrow->gameObject());
    world.Frames(2);
    // Its up direction faces the bed.
    Vector2 toBed = Pos(world.BedOf(4)) - Pos(*arrow);
    // The rotation is in degrees, while sin and cos take radians.
    float radians = arrow->transform().Rotation() * 3.14159265f / 180.0f;
    // Turning the up axis (0, 1) counter-clockwise by the angle gives (-sin, cos): at 90 degrees
    // that is (-1, 0), which points left.
    Vector2 up{-std::sin(radians), std::cos(radians)};
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.99 allows
    // an error of about 8 degrees.
    EXPECT_GT(Vector2::Dot(up, toBed * (1.0f / toBed.Length())), 0.99f);
    world.PutOnBed(player, 4);
    world.Frames(1);
    EXPECT_FALSE(object) << "gone once the player lies down";
}

// ---- wallet

TEST(SurvSurvivalist, AgentsGainNoEnergyAndWalletsHaveNoFloor) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    Survivalist& agent = world.CreateAgent(2);
    player.IncrementEnergy(5);
    // The same call as the player's, but an agent's energy stays at 0. Its coins do grow, as the
    // next call on it shows.
    agent.IncrementEnergy(5);
    EXPECT_FLOAT_EQ(player.CountEnergy.Value(), 5.0f);
    EXPECT_FLOAT_EQ(agent.CountEnergy.Value(), 0.0f);
    agent.IncrementCoins(30);
    EXPECT_FLOAT_EQ(agent.GetCoinsWithoutUntouchable(TypeGameCoreCurrency::Coin), 30.0f);
    // GiveCurrency takes a price out of the wallet without asking whether it is covered: coins go
    // from 0 to -40, and energy from 5 to 5 - 7 = -2.
    player.GiveCurrency(PriceBuilding(40, 7));
    EXPECT_FLOAT_EQ(player.CountCoins.Value(), -40.0f);
    EXPECT_FLOAT_EQ(player.GetCoinsWithoutUntouchable(TypeGameCoreCurrency::Energy), -2.0f);
}

// ---- door repair

TEST(SurvSurvivalist, ARepairHealsFivePercentAtTwoToTwentyOneSecondsAndTheNextWaitsPast140) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    world.Advance(0.5);
    EXPECT_TRUE(player.IsCanRepairDoor()) << "the first repair of a night is always allowed";
    world.PutOnBed(player, 2);
    Door& door = world.DoorOf(2);
    ASSERT_EQ(player.GetDoor(), &door);
    const int max = door.MaxHp;
    // With a maximum of 0 each expected heal would be 0, and the amounts below would prove
    // nothing.
    ASSERT_GT(max, 0);
    door.CurrentHp = 0;
    std::vector<std::pair<double, int>> heals;
    // Subscribed after the health was set to 0, so the list holds the repair's own changes and not
    // that reset.
    Subscription watch = door.CurrentHp.SubscribeChanges([&](const int& hp) { heals.emplace_back(world.Now(), hp); });
    const double start = world.Now();
    player.StartRepairDoor();
    // The cooldown counts from the start of a repair, not from its last heal.
    EXPECT_FALSE(player.IsCanRepairDoor());
    // Heals are due at 2, 3 and so on up to 21 s, which makes 20. Running to 25 s goes past the
    // last of them.
    world.Advance(25);
    ASSERT_EQ(heals.size(), 20u);
    for (size_t i = 0; i < heals.size(); ++i) {
        // The tolerance is one step of 0.02 s and a little more, since a heal can only land on a
        // step.
        EXPECT_NEAR(heals[i].first - start, 2.0 + static_cast<double>(i), 0.021) << "heal " << i;
        // The share is cut to a whole number before it is multiplied: a maximum of 250 gives 12
        // per heal, not 12.5, so two heals make 24. The sum never passes the maximum.
        EXPECT_EQ(heals[i].second, std::min(max, static_cast<int>(static_cast<float>(max) * 0.05f) * static_cast<int>(i + 1)));
    }
    // Asking again in the cooldown does nothing.
    door.CurrentHp = 10;
    player.StartRepairDoor();
    // Longer than the 2 s a repair takes to its first heal, so a repair that had started would
    // show.
    world.Advance(3);
    EXPECT_EQ(door.CurrentHp.Value(), 10);
    // 140 s after the start it is still too early; just past it, allowed.
    world.Advance(140 - (world.Now() - start) - 0.01);
    EXPECT_FALSE(player.IsCanRepairDoor());
    // Moves the clock from about 139.99 s to about 140.03 s after the start, across the end of the
    // cooldown.
    world.Advance(0.04);
    EXPECT_TRUE(player.IsCanRepairDoor());
}

TEST(SurvSurvivalist, TheRepairFactorIsReadAtEachStep) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    world.PutOnBed(player, 2);
    Door& door = world.DoorOf(2);
    door.CurrentHp = 0;
    player.StartRepairDoor();
    // Takes in the first heal, due at 2 s, and stops well before the second, due at 3 s.
    world.Advance(2.01);
    int first = door.CurrentHp.Value();
    // Changed between two heals of a running repair. A factor read once at the start would leave
    // the second heal at full size.
    player.SetMultiplyRepairDoor(0.5f);
    world.Advance(1.0);
    // Half of 5 percent is 2.5 percent: a maximum of 200 would give 5 here instead of 10.
    EXPECT_EQ(door.CurrentHp.Value() - first, static_cast<int>(static_cast<float>(door.MaxHp) * 0.025f));
}

TEST(SurvSurvivalist, AutomaticRepairStartsAgainOnceTheCooldownIsOver) {
    SurvWorld world;
    Survivalist& agent = world.CreateAgent(2);
    world.PutOnBed(agent, 2);
    Door& door = world.DoorOf(2);
    door.CurrentHp = 0;
    const double start = world.Now();
    agent.StartAutomaticRepairDoor();
    world.Advance(1);
    // Nobody called StartRepairDoor, so the running cooldown shows that the automatic mode began a
    // repair by itself.
    EXPECT_FALSE(agent.IsCanRepairDoor());
    world.Advance(139);
    // The first repair ended long ago, at about 21 s, so health seen after this reset must come
    // from a second one.
    door.CurrentHp = 0;
    // The cooldown ends just past 140 s and the first heal follows 2 s later, which falls inside
    // these 3 s.
    world.Advance(3);
    EXPECT_GT(door.CurrentHp.Value(), 0) << "a second repair began after " << world.Now() - start << " s";
    agent.StopAutomaticRepairDoor();
}

// ---- turrets, kills, boosters

TEST(SurvSurvivalist, TheKillRecordCountsByTypeInFirstKillOrderForThePlayerOnly) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    Survivalist& agent = world.CreateAgent(2);
    // Noki comes both before and after Mara, which tells first-kill order from last-kill order:
    // the latter would put Mara ahead of Noki.
    for (TypeBoss type : {TypeBoss::Noki, TypeBoss::Mara, TypeBoss::Noki, TypeBoss::Ven}) {
        player.RegisterKill(type);
        agent.RegisterKill(type);
    }
    using Kills = std::vector<std::pair<TypeBoss, int>>;
    EXPECT_EQ(player.GetKillBossData(), (Kills{{TypeBoss::Noki, 2}, {TypeBoss::Mara, 1}, {TypeBoss::Ven, 1}}));
    EXPECT_TRUE(agent.GetKillBossData().empty());
}

TEST(SurvSurvivalist, OverlappingVampirismEndsWithTheFirstTimer) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    player.SetVampirism(3);
    world.Advance(1);
    // The first timer ends at 3 s. This one, set at 1 s, would run until 6 s.
    player.SetVampirism(5);
    world.Advance(1.9);
    EXPECT_TRUE(player.IsVampire());
    // The clock goes from 2.9 to 3.1 s. The first timer switches vampirism off, although the
    // second still has time left.
    world.Advance(0.2);
    EXPECT_FALSE(player.IsVampire());
    // At 6.1 s the second timer has run out too, and its end must not bring the state back.
    world.Advance(3);
    EXPECT_FALSE(player.IsVampire());
}

TEST(SurvSurvivalist, VampireHealsAndDemonShieldReachTheOwnDoor) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    player.IncHpDoor(10);  // no door yet: nothing happens
    world.PutOnBed(player, 4);
    Door& door = world.DoorOf(4);
    door.CurrentHp = 100;
    player.IncHpDoor(17);
    EXPECT_EQ(door.CurrentHp.Value(), 117);
    // The shield is asked of the survivalist but shows on the door, so the call is passed on to
    // the door of its room.
    player.DoorDemonInvulnerability(2);
    EXPECT_TRUE(door.IsInvulnerability());
}

TEST(SurvSurvivalist, TalentsApplyToThePlayersRecordsOnly) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    Survivalist& agent = world.CreateAgent(2);
    auto data = std::make_shared<BuildingUpgradeData>();
    // An agent gets back the very same record, not a copy with talents worked in. For the player
    // it is enough here that a record comes back.
    EXPECT_EQ(agent.GetBuildingUpgradeDataTalent(data), data);
    EXPECT_NE(player.GetBuildingUpgradeDataTalent(data), nullptr);
    EXPECT_TRUE(player.IsMine());
    EXPECT_FALSE(agent.IsMine());
}

// ---- death

TEST(SurvSurvivalist, AKilledSurvivalistStopsActing) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    int onBed = 0;
    // Counts only changes to true, which are the times the player lies down.
    Subscription beds = player.IsOnBed.SubscribeChanges([&](const bool& v) { onBed += v ? 1 : 0; });
    world.Frames(2);
    Vector2 way = world.DoorOf(1).FrontPosition().XY() - Pos(player);
    world.Stick().SetDirection(way * (1.0f / way.Length()));
    world.Advance(0.1);
    player.Kill();
    Vector2 at = Pos(player);
    // The stick is still pushed during this half second. At 3 units a second a living player could
    // cover up to 1.5 units.
    world.Advance(0.5);
    EXPECT_NEAR(Vector2::Distance(at, Pos(player)), 0.0f, 1e-5f) << "the stick no longer steers it";
    EXPECT_FALSE(player._navMeshAgent->Enabled());
    EXPECT_FALSE(player._bodyCollider->Enabled());
    EXPECT_TRUE(player.IsKilled.Value());
    // Put on a bed, it does not lie down.
    player.SetPosition(Pos(world.BedOf(1)));
    world.Frames(3);
    EXPECT_FALSE(player.IsOnBed.Value());
    EXPECT_FALSE(world.RoomNumber(1).RoomBusy.Value());
    EXPECT_EQ(onBed, 0);
    // A second death changes nothing.
    player.Kill();
    // The core lists the calls made to it by name. A single entry after two Kill calls shows that
    // the second did not repeat the clean-up.
    EXPECT_EQ(std::count(world.Core().Calls.begin(), world.Core().Calls.end(), "UnregisterSurvivalist"), 1);
}

TEST(SurvSurvivalist, ASleeperKilledByItsBedRelaysNothingAfterwards) {
    SurvWorld world;
    Survivalist& agent = world.CreateAgent(2);
    world.PutOnBed(agent, 2);
    ASSERT_TRUE(agent.IsOnBed.Value());
    int attacked = 0;
    Subscription relay = agent.DoorAttacked.Subscribe([&](bool) { ++attacked; });
    int killedRaises = 0;
    Subscription killed = agent.IsKilled.SubscribeChanges([&](const bool&) { ++killedRaises; });
    // Wrecking a bed kills whoever sleeps on it, and the flag must change just once on the way.
    world.BedOf(2).Wreck();
    EXPECT_TRUE(agent.IsKilled.Value());
    EXPECT_EQ(killedRaises, 1);
    world.Frames(2);
    // Dying may itself raise the event, so what came up to now is set aside and only later raises
    // count.
    int before = attacked;
    // Switched on and off again, so that a listener left on the room would hear a change either
    // way.
    world.RoomNumber(2).Attacked.SetValue(true);
    world.RoomNumber(2).Attacked.SetValue(false);
    EXPECT_EQ(attacked, before);
}

TEST(SurvSurvivalist, TheOnBedButtonsDoNothingForADeadSleeper) {
    SurvWorld world;
    Survivalist& player = world.CreateMine();
    world.PutOnBed(player, 4);
    Door& door = world.DoorOf(4);
    int kicks = 0, attacks = 0;
    Subscription kicked = player.KickedDoor.Subscribe([&](Boss&) { ++kicks; });
    Subscription attacked = player.DoorAttacked.Subscribe([&](bool) { ++attacks; });
    player.Kill();
    door.CurrentHp = 40;
    // Cleared after the death and the health change, so that only raises from here on count.
    attacks = 0;
    // The cooldown would allow a repair. If nothing heals now, the reason is the death and not the
    // waiting time.
    ASSERT_TRUE(player.IsCanRepairDoor());
    player.StartRepairDoor();
    // A living sleeper's repair would have healed at 2 and 3 s.
    world.Advance(4);
    EXPECT_EQ(door.CurrentHp.Value(), 40) << "no repair after death";
    world.RoomNumber(4).Attacked.SetValue(true);
    EXPECT_EQ(attacks, 0);
    EXPECT_EQ(kicks, 0);
}

TEST(SurvSurvivalist, LyingDownTwiceOnTheSameBedWatchesItOnce) {
    SurvWorld world;
    Survivalist& agent = world.CreateAgent(2);
    world.PutOnBed(agent, 2);
    agent.GoToSleep();  // the calm state lies it down once more
    int attacked = 0;
    Subscription relay = agent.DoorAttacked.Subscribe([&](bool) { ++attacked; });
    world.RoomNumber(2).Attacked.SetValue(true);
    // A second watch on the room, made by lying down again, would relay this one change twice.
    EXPECT_EQ(attacked, 1);
    int deaths = 0;
    Subscription killed = agent.IsKilled.SubscribeChanges([&](const bool& v) { deaths += v ? 1 : 0; });
    world.BedOf(2).Wreck();
    EXPECT_EQ(deaths, 1);
    // The wrecked bed must also reach its sleeper once: two watches could run the death, and so
    // the unregistering, twice.
    EXPECT_EQ(std::count(world.Core().Calls.begin(), world.Core().Calls.end(), "UnregisterSurvivalist"), 1);
}

}  // namespace
}  // namespace nk
