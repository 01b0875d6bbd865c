/*
 * Checks how a computer-played survivalist walks to its bed, reacts to attacks and spends its
 * coins on a fixed order of building moves. Most tests start from an agent already calm in bed,
 * hand it an exact sum of coins, run a few frames and then compare the queue index, building
 * levels and coins left. State changes are provoked by setting the room's flags or wrecking its
 * door or bed. The last tests let real bosses hunt, and replay a whole night from one seed to
 * compare the runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/match/Boss.h"
#include "game/match/IGameFactoryService.h"
#include "game/data/AgentSurvivalistData.h"
#include "game/data/IStaticDataService.h"
#include "game/match/Bed.h"
#include "game/match/Door.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/agent/AgentSurvivalistStates.h"
#include "game/match/agent/StateMachineSurvivalistAgent.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/match/buildings/Turret.h"
#include "game/match/surv_support.h"

namespace nk {
namespace {

// Counts 0.02 s for each frame, so the default limit of 30 s allows about 1500 frames. The
// condition is tested before each frame and once more after the last, so one that is already true
// costs no frame and one met by the final frame still counts.
bool RunUntil(SurvWorld& world, const std::function<bool()>& done, double maxSeconds = 30) {
    for (double t = 0; t < maxSeconds; t += 0.02) {
        if (done()) return true;
        world.Frames(1);
    }
    return done();
}

// Keeps the order of the agent's own building list and skips references that are empty. Tests rely
// on that order when they take index 0 as the turret built first.
std::vector<BuildingBase*> OfKind(const Survivalist& agent, TypeBuilding type) {
    std::vector<BuildingBase*> found;
    for (const auto& building : agent.GetCreatedAgentBuildings())
        if (building && building->GetTypeBuilding() == type) found.push_back(building.Get());
    return found;
}

// Levels come out in the order of the input, so {2, 1} says that the first building is at level 2
// and the second still at level 1.
std::vector<int> Levels(const std::vector<BuildingBase*>& buildings) {
    std::vector<int> levels;
    for (auto* b : buildings) levels.push_back(b->GetCurrentNumberLevel());
    return levels;
}

// An agent asleep in its room with its machine calm: the start delay is over before it is put on
// the bed, as when it walks there.
struct CalmAgent {
    SurvWorld world;
    Survivalist* agent = nullptr;
    int room = 3;

    explicit CalmAgent(float coins = 0, int roomNumber = 3) : room(roomNumber) {
        agent = &world.CreateAgent(room, SurvivalistType::Rennie, 0.0f);
        world.Frames(2);
        // The coins are given before the agent lies down, so with a large sum the building may
        // already begin during the frames that PutOnBed runs. Tests that must look at the room
        // first pass 0 and pay later.
        agent->IncrementCoins(coins);
        world.PutOnBed(*agent, room);
    }
    StateMachineSurvivalistAgent& Machine() { return *agent->GetStateMachineAgent(); }
    Room& GetRoom() { return world.RoomNumber(room); }
};

// The tile the build order must take for a turret: truncated distance to the door, first listed.
FloorTileRoom* ExpectedTurretTile(Room& room) {
    FloorTileRoom* best = nullptr;
    int bestDistance = 0;
    Vector3 door = room.Door->transform().Position();
    for (auto& tile : room.TilesRoom) {
        if (!tile->IsAvailableBuild) continue;
        // Cutting off the fraction creates ties: tiles at 1.2 and 1.9 both count as 1, and the
        // strict comparison below then keeps whichever is listed first, even if it is the farther
        // one.
        int d = static_cast<int>(Vector3::Distance(tile->transform().Position(), door));
        if (!best || d < bestDistance) {
            best = tile.Get();
            bestDistance = d;
        }
    }
    return best;
}

// ---- the states

TEST(SurvAgent, WalksToItsBedAfterTheDelayAndCalmsDownThere) {
    SurvWorld world;
    Survivalist& agent = world.CreateAgent(5, SurvivalistType::Jay, 1.5f);
    // Stops 0.1 s short of the 1.5 s delay, when the machine must not have entered any state yet.
    world.Advance(1.4);
    EXPECT_EQ(agent.GetStateMachineAgent()->CurrentState(), nullptr) << "still waiting for its start";
    ASSERT_TRUE(RunUntil(world, [&] { return agent.IsOnBed.Value(); }, 60));
    auto& machine = *agent.GetStateMachineAgent();
    EXPECT_TRUE(machine.IsIn<CalmRoomSurState>());
    // The full history is compared, so a detour through another state on the way to the bed would
    // fail here even though the final state is right.
    EXPECT_EQ(machine.History(), (std::vector<std::type_index>{typeid(AgentGoBedSurState), typeid(CalmRoomSurState)}));
    EXPECT_EQ(agent.Room.Get(), &world.RoomNumber(5));
    EXPECT_TRUE(world.RoomNumber(5).RoomBusy.Value());
}

TEST(SurvAgent, AnAgentAlreadyOnItsBedWhenItStartsCalmsDownAtOnce) {
    SurvWorld world;
    Vector2 bed = world.BedOf(4).transform().Position().XY();
    Survivalist& agent = world.CreateAgent(4, SurvivalistType::Penny, 0.5f, bed);
    // These few frames end well inside the 0.5 s delay. The agent is therefore on the bed with no
    // state running, and the 0.6 s below carry it past its start.
    world.Frames(3);
    ASSERT_TRUE(agent.IsOnBed.Value()) << "it touched the bed before its behaviour began";
    world.Advance(0.6);
    // No new contact comes while it stays on the bed; the walk state looks at what it touches.
    EXPECT_TRUE(agent.GetStateMachineAgent()->IsIn<CalmRoomSurState>());
    agent.IncrementCoins(100);
    world.Frames(2);
    EXPECT_EQ(OfKind(agent, TypeBuilding::Turret).size(), 1u);
}

TEST(SurvAgent, AttackedOnLyingDownGoesStraightToRepairingAndKeepsNoBossWatch) {
    SurvWorld world;
    Survivalist& agent = world.CreateAgent(3, SurvivalistType::Rennie, 0.0f);
    world.Frames(2);
    // The flag is raised before the agent reaches the bed, so the calm state finds the attack
    // already under way when it is entered. The history must show calm followed at once by
    // attacked.
    world.RoomNumber(3).Attacked.SetValue(true);
    world.PutOnBed(agent, 3);
    auto& machine = *agent.GetStateMachineAgent();
    EXPECT_EQ(machine.History(), (std::vector<std::type_index>{typeid(AgentGoBedSurState), typeid(CalmRoomSurState),
                                                               typeid(AttackedRoomSurState)}));
    EXPECT_FALSE(agent.IsCanRepairDoor()) << "the automatic repair started";
    // If the calm state had left its watch on this flag behind, raising it now would pull the
    // machine out of the attacked state.
    world.RoomNumber(3).BossInRoom.SetValue(true);
    EXPECT_TRUE(machine.IsIn<AttackedRoomSurState>()) << "the calm state's boss watch did not stay armed";
}

// No frame runs between a flag change and its check, so the transitions have to happen inside
// SetValue and Wreck themselves. The order of the steps matters too: the attack has to come before
// the door's wreck, and the boss visit before the bed's, because those earlier states are what
// make the wrecks count.
TEST(SurvAgent, FollowsAttacksAndBossesThroughItsStates) {
    CalmAgent calm;
    auto& machine = calm.Machine();
    Room& room = calm.GetRoom();
    ASSERT_TRUE(machine.IsIn<CalmRoomSurState>());
    room.Attacked.SetValue(true);
    EXPECT_TRUE(machine.IsIn<AttackedRoomSurState>());
    room.Attacked.SetValue(false);
    EXPECT_TRUE(machine.IsIn<CalmRoomSurState>());
    room.BossInRoom.SetValue(true);
    EXPECT_TRUE(machine.IsIn<BossInRoomSurState>());
    room.BossInRoom.SetValue(false);
    EXPECT_TRUE(machine.IsIn<CalmRoomSurState>());
    // From the first attack on, the door's wreck brings the boss state, even from calm.
    calm.world.DoorOf(calm.room).Wreck();
    EXPECT_TRUE(machine.IsIn<BossInRoomSurState>());
    // After the first boss visit, the bed's wreck ends it.
    calm.world.BedOf(calm.room).Wreck();
    EXPECT_TRUE(machine.IsIn<KilledSurState>());
    EXPECT_TRUE(calm.agent->IsKilled.Value());
}

TEST(SurvAgent, AKilledAgentStopsItsMachineAndNeverBuilds) {
    SurvWorld world;
    Survivalist& agent = world.CreateAgent(3, SurvivalistType::Rennie, 0.0f);
    world.Frames(3);
    ASSERT_TRUE(agent.GetStateMachineAgent()->IsIn<AgentGoBedSurState>());
    // Enough for ten turrets at 100 each, so a lack of coins cannot be the reason that nothing
    // gets built. The sum must be unchanged 15 s later, which also rules out any income from a
    // bed.
    agent.IncrementCoins(1000);
    agent.Kill();
    EXPECT_TRUE(agent.GetStateMachineAgent()->IsIn<KilledSurState>());
    world.Advance(15);
    EXPECT_FALSE(agent.IsOnBed.Value());
    EXPECT_TRUE(agent.GetCreatedAgentBuildings().empty());
    EXPECT_FLOAT_EQ(agent.CountCoins.Value(), 1000.0f);
}

// ---- the build queue

TEST(SurvAgent, TheFirstTurretGoesOnTheFreeTileNearestTheDoor) {
    CalmAgent calm(0);
    Room& room = calm.GetRoom();
    // Worked out before the coins arrive, because building the turret marks its tile as taken and
    // the same search would then give another tile.
    FloorTileRoom* expected = ExpectedTurretTile(room);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(room.GetFreeTileClosestToTheDoor(), expected);
    calm.agent->IncrementCoins(100);
    calm.world.Frames(2);
    auto turrets = OfKind(*calm.agent, TypeBuilding::Turret);
    ASSERT_EQ(turrets.size(), 1u);
    EXPECT_EQ(turrets[0]->GetFloorTile(), expected);
    EXPECT_FALSE(expected->IsAvailableBuild);
    EXPECT_FLOAT_EQ(calm.agent->CountCoins.Value(), 0.0f);
    EXPECT_EQ(calm.agent->GetCurrentIndexQueue(), 1);
    EXPECT_EQ(calm.agent->CurrentTurrets.size(), 1u);
}

TEST(SurvAgent, UpgradesTheLowestTurretFirstBuiltFirst) {
    CalmAgent calm(0);
    Survivalist& agent = *calm.agent;
    // Pays for exactly three moves: two turrets at 100 and one upgrade at 150.
    agent.IncrementCoins(100 + 100 + 150);
    calm.world.Frames(3);
    // Two at level 1: the one built first went to level 2.
    auto turrets = OfKind(agent, TypeBuilding::Turret);
    ASSERT_EQ(turrets.size(), 2u);
    EXPECT_EQ(Levels(turrets), (std::vector<int>{2, 1}));
    // Three more turrets, two bed upgrades, a sixth turret, two solar batteries.
    agent.IncrementCoins(3 * 100 + 120 + 250 + 100 + 2 * 120);
    calm.world.Frames(10);
    EXPECT_EQ(agent.GetCurrentIndexQueue(), 11);
    EXPECT_EQ(calm.world.BedOf(calm.room).GetCurrentNumberLevel(), 3);
    EXPECT_EQ(OfKind(agent, TypeBuilding::SolarBattery).size(), 2u);
    // Levels 2, 1, 1, 1, 1, 1: the next upgrade takes the second turret.
    agent.IncrementCoins(150);
    calm.world.Frames(2);
    EXPECT_EQ(Levels(OfKind(agent, TypeBuilding::Turret)), (std::vector<int>{2, 2, 1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(agent.CountCoins.Value(), 0.0f);
}

TEST(SurvAgent, TheWholeOrderLeavesSixTurretsAndEndsTheQueue) {
    CalmAgent calm(100000);
    Survivalist& agent = *calm.agent;
    ASSERT_TRUE(RunUntil(calm.world, [&] { return !agent.IsQueueRunning(); }, 5));
    EXPECT_EQ(agent.GetCurrentIndexQueue(), 18);
    EXPECT_EQ(OfKind(agent, TypeBuilding::Turret).size(), 6u) << "the per-room limit is the player's only";
    EXPECT_EQ(Levels(OfKind(agent, TypeBuilding::Turret)), (std::vector<int>{2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(Levels(OfKind(agent, TypeBuilding::SolarBattery)), (std::vector<int>{2, 1}));
    EXPECT_EQ(calm.world.DoorOf(calm.room).GetCurrentNumberLevel(), 2);
    EXPECT_EQ(calm.world.BedOf(calm.room).GetCurrentNumberLevel(), 3);
    // Six turrets, six turret upgrades, two bed upgrades, two solar batteries, one battery upgrade
    // and the door's upgrade make the 18 moves. They cost 2460 and leave 97540. The comparison is
    // tight, so the queue has to finish before the bed pays out anything noticeable.
    const float spent = 6 * 100 + 6 * 150 + 120 + 250 + 2 * 120 + 150 + 200;
    EXPECT_FLOAT_EQ(agent.CountCoins.Value(), 100000.0f - spent);
    EXPECT_FLOAT_EQ(agent.CountEnergy.Value(), 0.0f);
}

TEST(SurvAgent, AnAttackInTheMiddleOfTheOrderRepairsThenResumesWithoutPayingTwice) {
    CalmAgent calm(0);
    Survivalist& agent = *calm.agent;
    // What it pays; the bed pays it a little each second meanwhile.
    float spent = 0;
    float last = agent.CountCoins.Value();
    // Only drops are added up, so the bed's income cannot hide a payment. The balance alone would
    // not do here, as it rises during the seconds spent under attack. The lambda holds references
    // to the two locals above, which are declared first and so outlive the subscription.
    Subscription paid = agent.CountCoins.SubscribeChanges([&](const float& coins) {
        if (coins < last) spent += last - coins;
        last = coins;
    });
    Room& room = calm.GetRoom();
    Door& door = calm.world.DoorOf(calm.room);
    agent.IncrementCoins(350);
    calm.world.Frames(3);
    ASSERT_EQ(agent.GetCurrentIndexQueue(), 3);
    // Set far down so that a repair has something to restore and shows up as a value above 10
    // after three seconds.
    door.CurrentHp = 10;
    room.Attacked.SetValue(true);
    ASSERT_TRUE(calm.Machine().IsIn<AttackedRoomSurState>());
    calm.world.Advance(3);
    EXPECT_GT(door.CurrentHp.Value(), 10) << "repairing under attack";
    room.Attacked.SetValue(false);
    ASSERT_TRUE(calm.Machine().IsIn<CalmRoomSurState>());
    calm.world.Frames(3);
    EXPECT_EQ(agent.GetCurrentIndexQueue(), 3);
    EXPECT_EQ(Levels(OfKind(agent, TypeBuilding::Turret)), (std::vector<int>{2, 1}));
    EXPECT_FLOAT_EQ(spent, 350.0f);
    // Tops the balance up to exactly 100, the price of the next turret, whatever the bed has paid
    // so far. With 3 coins in hand it would add 97.
    agent.IncrementCoins(100 - agent.CountCoins.Value());
    calm.world.Frames(2);
    EXPECT_EQ(OfKind(agent, TypeBuilding::Turret).size(), 3u);
    EXPECT_FLOAT_EQ(spent, 450.0f) << "the moves done before the attack were not paid again";
}

TEST(SurvAgent, TheQueueEndsWithoutPayingWhenNoTileIsFree) {
    CalmAgent calm(0);
    // With every tile taken the first move cannot be carried out. The queue must stop there with
    // its index still 0, so a failed move is neither counted nor charged.
    for (auto& tile : calm.GetRoom().TilesRoom) tile->IsAvailableBuild = false;
    calm.agent->IncrementCoins(500);
    calm.world.Frames(3);
    EXPECT_FALSE(calm.agent->IsQueueRunning());
    EXPECT_EQ(calm.agent->GetCurrentIndexQueue(), 0);
    EXPECT_FLOAT_EQ(calm.agent->CountCoins.Value(), 500.0f);
    EXPECT_TRUE(OfKind(*calm.agent, TypeBuilding::Turret).empty());
}

TEST(SurvAgent, AnUpgradeNeverTargetsAWreckedBuilding) {
    CalmAgent calm(0);
    Survivalist& agent = *calm.agent;
    agent.IncrementCoins(200);
    calm.world.Frames(3);
    auto turrets = OfKind(agent, TypeBuilding::Turret);
    ASSERT_EQ(turrets.size(), 2u);
    // Held through a reference rather than the raw pointer, so that the test can ask later whether
    // this turret still exists before reading its level.
    Ref<BuildingBase> second(turrets[1]);
    // Both turrets are at level 1 and this one was built first, so it would be next in line for
    // the upgrade. Once it is wrecked the 150 coins have to go to the second.
    turrets[0]->Wreck();
    agent.IncrementCoins(150);
    calm.world.Frames(3);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetCurrentNumberLevel(), 2);
    EXPECT_FLOAT_EQ(agent.CountCoins.Value(), 0.0f);
}

TEST(SurvAgent, AMoveWithNothingToBuildOrUpgradeEndsTheQueueCleanly) {
    struct Case {
        const char* name;
        std::vector<MoveAgent> moves;
        int expectedIndex;
    };
    // The index expected is the number of moves completed. In the first case the turret behind the
    // failing move must not be built either, so the queue ends rather than skips. The door's
    // upgrade costs 150, which turns 1000 coins into 850.
    const std::vector<Case> cases = {
        {"a kind with no data", {{TypeMove::Create, TypeBuilding::None}, {TypeMove::Create, TypeBuilding::Turret}}, 0},
        {"an upgrade of a kind never built", {{TypeMove::Upgrade, TypeBuilding::HolyBlood}}, 0},
        {"the door's upgrade, then the end", {{TypeMove::Upgrade, TypeBuilding::Door}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalmAgent calm(0);
        auto data = std::make_shared<AgentSurvivalistData>();
        data->MoveAgents = c.moves;
        calm.world.Resolve<IStaticDataService>()->SetAgentSurvivalistData(data);
        calm.agent->IncrementCoins(1000);
        // The agent was already calm when the list of moves was replaced, so the queue is started
        // by hand to play the new one.
        calm.agent->PlayQueueMove();
        calm.world.Frames(3);
        EXPECT_FALSE(calm.agent->IsQueueRunning());
        EXPECT_EQ(calm.agent->GetCurrentIndexQueue(), c.expectedIndex);
        EXPECT_FLOAT_EQ(calm.agent->CountCoins.Value(), c.expectedIndex == 0 ? 1000.0f : 850.0f);
    }
}

TEST(SurvAgent, ADoorWreckStopsTheQueueUntilTheRoomIsCalmAgain) {
    CalmAgent calm(0);
    Survivalist& agent = *calm.agent;
    // The attack has to come first, since the door's wreck leads to the boss state only after the
    // room has been attacked once.
    calm.GetRoom().Attacked.SetValue(true);
    calm.world.DoorOf(calm.room).Wreck();
    calm.world.Frames(2);
    EXPECT_TRUE(calm.Machine().IsIn<BossInRoomSurState>());
    EXPECT_FALSE(agent.IsQueueRunning());
    // The price of a turret, which a calm agent would spend within a few frames; here it must stay
    // without effect.
    agent.IncrementCoins(100);
    calm.world.Frames(3);
    EXPECT_TRUE(OfKind(agent, TypeBuilding::Turret).empty());
}

}  // namespace
}  // namespace nk

namespace nk {
namespace {

// ---- with real bosses

// A small night: the player asleep with a turret, agents walking to their beds after drawn
// delays, two hunting bosses from the boss spawn point.
std::vector<std::string> PlaySmallNight(uint64_t seed, double seconds, bool trajectories = false) {
    SurvWorld world(2, seed);
    Survivalist& player = world.CreateMine();
    world.PutOnBed(player, 3);
    player.IncrementCoins(100);
    auto factory = world.Resolve<IGameFactoryService>();
    factory->CreateMineBuilding(TypeBuilding::Turret, *world.RoomNumber(3).GetFreeTileClosestToTheDoor());
    int room = 0;
    for (int number : {1, 2, 5, 6}) {
        // Drawn after the world was made with its seed and in a fixed room order. Adding or moving
        // a draw here would shift the later ones and change the night that the seed gives.
        float delay = Random::Range(1.5f, 3.0f);
        // Rooms 1, 2, 5 and 6 get the type values 2, 3, 4 and 5 in turn; the counter runs over the
        // agents, not over the room numbers.
        Survivalist& agent = world.CreateAgent(number, static_cast<SurvivalistType>(2 + room++), delay);
        // Covers the first three moves, two turrets and an upgrade for 350, and leaves 50 towards
        // the next.
        agent.IncrementCoins(400);
    }
    for (TypeBoss type : {TypeBoss::Noki, TypeBoss::Mara}) {
        Boss* boss = factory->CreateBoss(Vector3{world.BossSpawnPoint(), 0});
        boss->RunAgent(type);
    }
    if (!trajectories) {
        world.Advance(seconds);
        return world.Record().Lines();
    }
    // Everyone's position, bit for bit, every tenth of a second.
    std::vector<std::string> samples;
    // Printing the float itself would round it to six decimals and could hide a small drift.
    // Copying its bytes into an integer keeps each bit, and memcpy does so without breaking the
    // aliasing rules.
    auto bits = [](float f) {
        uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        return std::to_string(u);
    };
    for (double t = 0; t < seconds; t += 0.1) {
        world.Advance(0.1);
        std::string line;
        for (Survivalist* s : GameObject::FindObjectsOfType<Survivalist>())
            line += bits(s->transform().Position().x) + "," + bits(s->transform().Position().y) + ";";
        line += "|";
        for (Boss* b : GameObject::FindObjectsOfType<Boss>())
            line += bits(b->transform().Position().x) + "," + bits(b->transform().Position().y) + ";";
        samples.push_back(line);
    }
    return samples;
}

TEST(SurvAgent, TheSameSeedPlaysTheSameNight) {
    auto first = PlaySmallNight(7, 45);
    auto second = PlaySmallNight(7, 45);
    // Two empty or nearly empty records would also be equal, so the night must have produced
    // enough lines for the comparison to mean something.
    ASSERT_GT(first.size(), 20u);
    EXPECT_EQ(first, second);
    auto count = [&](const char* event) {
        return std::count_if(first.begin(), first.end(),
                             [&](const std::string& line) { return line.find(event) != std::string::npos; });
    };
    EXPECT_GT(count("\"agent_state\""), 4);
    EXPECT_GT(count("\"agent_built\""), 0);
}

TEST(SurvAgent, TheSameSeedWalksEveryoneTheSameWayBitForBit) {
    auto first = PlaySmallNight(7, 30, true);
    auto second = PlaySmallNight(7, 30, true);
    ASSERT_EQ(first.size(), second.size());
    // Sample 0 is taken after the first step, hence i + 1 in the message. Stopping at the first
    // difference gives the moment when the two runs parted.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "at " << (i + 1) * 0.1 << " s";
    EXPECT_NE(first.front(), first.back()) << "they moved";
}

TEST(SurvAgent, ABossCatchingAnAgentOnItsWayEndsItsMachine) {
    SurvWorld world;
    Survivalist& agent = world.CreateAgent(6, SurvivalistType::Boogie, 0.0f);
    auto factory = world.Resolve<IGameFactoryService>();
    // Half a unit from the spawn point, where the agent sets out with no delay, so the boss can
    // catch it long before it reaches the bed.
    Boss* boss = factory->CreateBoss(Vector3{world.SpawnPoint() + Vector2{0.5f, 0}, 0});
    boss->RunAgent(TypeBoss::Noki);
    ASSERT_TRUE(RunUntil(world, [&] { return agent.IsKilled.Value(); }, 20));
    EXPECT_TRUE(agent.GetStateMachineAgent()->IsIn<KilledSurState>());
    EXPECT_FALSE(agent.IsOnBed.Value());
    world.Advance(20);
    EXPECT_FALSE(agent.IsOnBed.Value()) << "a dead agent walks on to no bed";
    EXPECT_FALSE(world.RoomNumber(6).RoomBusy.Value());
}

TEST(SurvAgent, AnAgentKickedAtItsDoorRepairsAndBuildsOnAfterwards) {
    CalmAgent calm(0, 3);
    Survivalist& agent = *calm.agent;
    Door& door = calm.world.DoorOf(3);
    // A closed door and nobody walking: the boss comes to kick it.
    calm.world.Core().ClosedDoors.emplace_back(door);
    auto factory = calm.world.Resolve<IGameFactoryService>();
    Boss* boss = factory->CreateBoss(Vector3{calm.world.BossSpawnPoint(), 0});
    boss->RunAgent(TypeBoss::Noki);
    ASSERT_TRUE(RunUntil(calm.world, [&] { return calm.Machine().IsIn<AttackedRoomSurState>(); }, 60));
    // Waits for a kick to land, as the attacked state can begin before the door has lost any
    // health. The value kept next is then a damaged one, and a higher value later can only come
    // from repair.
    ASSERT_TRUE(RunUntil(calm.world, [&] { return door.CurrentHp.Value() < door.MaxHp; }, 10));
    int low = door.CurrentHp.Value();
    boss->KillBoss();
    ASSERT_TRUE(RunUntil(calm.world, [&] { return calm.Machine().IsIn<CalmRoomSurState>(); }, 5));
    calm.world.Advance(3);
    EXPECT_GT(door.CurrentHp.Value(), low) << "the repair started under attack goes on";
    agent.IncrementCoins(100);
    calm.world.Frames(3);
    EXPECT_EQ(OfKind(agent, TypeBuilding::Turret).size(), 1u);
}

}  // namespace
}  // namespace nk
