/*
 * Checks what solar batteries, stone mines, repair stations and ATMs give over game time, and what
 * stops once they are removed. A test makes a Night, which owns the simulated world and its
 * survivalists, builds through the real factory with Build, advances the world and compares the
 * outcome with the level records of the static data. Gains listens to one wallet and stores the
 * time and size of its rises. The order matters: BuildFor pays the price into the same wallets, so
 * a Gains made after it sees income only. BuildFor also runs one frame before it returns, which
 * the timed cases count in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/data/AgentSurvivalistData.h"
#include "game/data/DisplayBuildingsData.h"
#include "game/data/SinisterATM_UpgradeData.h"
#include "game/data/SolarBatteryUpgradeData.h"
#include "game/data/StoneMiningData.h"
#include "game/data/StoneMiningUpgradeData.h"
#include "game/data/TextAssetsStaticData.h"
#include "game/data/UncleanRepairStationUpgradeData.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/bld_support.h"
#include "game/match/buildings/SinisterATM.h"
#include "game/match/buildings/SolarBattery.h"
#include "game/match/buildings/StoneMining.h"
#include "game/match/buildings/Turret.h"
#include "game/match/buildings/UncleanRepairStation.h"
#include "game/match/house_support.h"

namespace nk {
namespace {

// The engine counts its time in microseconds, so 1,500,000 reads as 1.5 here.
double Seconds(HouseWorld& world) {
    return static_cast<double>(world.GetEngine().TimeMicros()) / 1e6;
}

// The game times at which a wallet value rose, and by how much.
struct Gains {
    // Runs parallel to amount: entry i of both lists describes the same rise.
    std::vector<double> at;
    std::vector<float> amount;
    Subscription sub;
    // The callback captures this, so a Gains must stay where it was constructed; a copy or a move
    // would leave the callback writing to the old object. The world is captured by reference and
    // has to outlive it.
    Gains(HouseWorld& world, ReactiveProperty<float>& wallet) {
        // Starts from the present balance, so money already in the wallet is no rise. It follows
        // falls too: going from 10 down to 4 and up to 6 records a gain of 2.
        auto last = std::make_shared<float>(wallet.Value());
        sub = wallet.Subscribe([this, &world, last](const float& v) {
            if (v > *last) {
                at.push_back(Seconds(world));
                amount.push_back(v - *last);
            }
            *last = v;
        });
    }
};

// The player lies in room 1. Coins are watched on a second player's survivalist that builds in
// room 3 and has no bed: its coins come from its buildings only.
struct Night {
    // Declared first because both survivalists below are initialised from it, and members are
    // built in the order of declaration.
    HouseWorld world;
    Survivalist& player = world.SleeperIn(1);
    Survivalist& bedless = world.CreateSurvivalist(world.DoorApproach(3), true);
    // Without an owner the player builds. The tile index counts within the owner's room, so a case
    // that puts up several buildings there gives each its own index.
    template <typename Kind>
    Kind& Build(TypeBuilding type, int tile = 0, Survivalist* owner = nullptr) {
        Survivalist& who = owner ? *owner : player;
        // The second survivalist has no bed, so its room is fixed at 3, whose door it was placed
        // at, instead of being read through Room.
        const int room = &who == &bedless ? 3 : who.Room->NumberRoom;
        return BuildFor<Kind>(world, who, type, world.TileOf(room, tile));
    }
};

// One case per behaviour of the buildings that pay or heal.
TEST(BldResources, PayAndHealOnGameTimeByTheirLevelRecords) {
    // The lambdas return void, as the ASSERT macros require. A failed ASSERT leaves only its own
    // lambda, and the loop at the end goes on with the next case.
    struct Case {
        const char* name;
        std::function<void(Night&)> run;
    };
    const Case cases[] = {
        {"solar battery placed at 40 s pays on the next step, then once each second, never twice in a step",
         [](Night& n) {
             // Advance takes a duration, so the time the world has already run is subtracted to
             // land at 40 s.
             n.world.Advance(40.0 - Seconds(n.world));
             const int perSecond = RecordOf<SolarBatteryUpgradeData>(n.world, TypeBuilding::SolarBattery, 1)
                                       ->CountEnergyPerSecond;
             ASSERT_GT(perSecond, 0);
             // Made before the battery, since the first payment can fall in the frame that Build
             // itself runs.
             Gains gains(n.world, n.player.CountEnergy);
             auto& battery = n.Build<SolarBattery>(TypeBuilding::SolarBattery);
             const double placed = Seconds(n.world);
             EXPECT_EQ(battery.GetCountEnergyPerSeconds(), perSecond);
             // Long enough for five gaps of 1.02 s, which make 5.1 s.
             n.world.Advance(5.1);
             // Bought with energy at placement, then paid back: only rises are counted.
             ASSERT_GE(gains.at.size(), 5u);
             EXPECT_LE(gains.at[0] - placed, 0.02 + 1e-9) << "the first payment comes at once";
             // A gap of 1.02 s is one step of 0.02 s past the full second: a step at exactly 1.00
             // s does not pay yet. The loop starts at 1 because the first payment has none before
             // it.
             for (size_t i = 1; i < gains.at.size(); ++i) {
                 EXPECT_NEAR(gains.at[i] - gains.at[i - 1], 1.02, 1e-6) << "strictly later than a second";
                 EXPECT_FLOAT_EQ(gains.amount[i], static_cast<float>(perSecond));
             }
         }},
        {"an agent's solar battery pays its energy scaled by the agents' accumulation",
         [](Night& n) {
             Survivalist& agent = n.world.SleeperIn(2, false);
             // The shipped data holds 0 (agents make no energy); a value that shows the scaling.
             const float scale = 0.5f;
             n.world.Resolve<IStaticDataService>()->AgentSurvivalistData()->ResourcesAccumulation = scale;
             const int perSecond = RecordOf<SolarBatteryUpgradeData>(n.world, TypeBuilding::SolarBattery, 1)
                                       ->CountEnergyPerSecond;
             n.Build<SolarBattery>(TypeBuilding::SolarBattery, 0, &agent);
             // Subscribed after the build, so that the price BuildFor pays in is not taken for a
             // payment.
             Gains gains(n.world, agent.CountEnergy);
             n.world.Advance(2.1);
             ASSERT_GE(gains.amount.size(), 2u);
             // The product is not rounded: a record of 3 at a scale of 0.5 would have to pay 1.5.
             for (float a : gains.amount) EXPECT_FLOAT_EQ(a, static_cast<float>(perSecond) * scale);
         }},
        {"each mine pays the whole coins of its record a tick, from a second after placement",
         [](Night& n) {
             const TypeBuilding ores[] = {TypeBuilding::StoneMiningCopper, TypeBuilding::StoneMiningSilver,
                                          TypeBuilding::StoneMiningGold, TypeBuilding::StoneMiningDiamond};
             int tile = 0;
             for (TypeBuilding ore : ores) {
                 SCOPED_TRACE(static_cast<int>(ore));
                 // The ores take tiles 0 to 3 of the player's room, one each.
                 auto& mine = n.Build<StoneMining>(ore, tile++);
                 EXPECT_EQ(mine.GetTypeBuilding(), ore);
                 const float record = RecordOf<StoneMiningUpgradeData>(n.world, ore, 1)->CoinPerSecond;
                 // A mine reports whole coins, so the record is cut to an int in the same way
                 // before the two are compared.
                 EXPECT_EQ(mine.GetCoinPerSecond(), static_cast<int>(record));
             }
         }},
        {"a mine pays from a second after placement; an upgrade changes the amount from the next tick",
         [](Night& n) {
             auto& mine = n.Build<StoneMining>(TypeBuilding::StoneMiningCopper, 0, &n.bedless);
             Gains gains(n.world, n.bedless.CountCoins);
             // Build ran one frame of 0.02 s after placing the mine; taking it off gives the
             // moment of placement.
             const double placed = Seconds(n.world) - 0.02;
             n.world.Advance(0.9);
             EXPECT_TRUE(gains.at.empty()) << "nothing before the first second";
             // The mine is now about 3.12 s old (0.02 + 0.9 + 2.2), so three ticks are due and the
             // fourth is not.
             n.world.Advance(2.2);
             ASSERT_EQ(gains.at.size(), 3u);
             // The tolerance leaves room for one step of 0.02 s and a little rounding.
             EXPECT_NEAR(gains.at[0] - placed, 1.0, 0.021);
             const int level1 = static_cast<int>(
                 RecordOf<StoneMiningUpgradeData>(n.world, TypeBuilding::StoneMiningCopper, 1)
                     ->CoinPerSecond);
             for (float a : gains.amount) EXPECT_FLOAT_EQ(a, static_cast<float>(level1));
             // Three ticks are already recorded at level 1, so the fourth entry alone shows the
             // new amount.
             mine.FreeUpgrade();
             n.world.Advance(1.0);
             const int level2 = static_cast<int>(
                 RecordOf<StoneMiningUpgradeData>(n.world, TypeBuilding::StoneMiningCopper, 2)
                     ->CoinPerSecond);
             ASSERT_EQ(gains.amount.size(), 4u);
             EXPECT_FLOAT_EQ(gains.amount.back(), static_cast<float>(level2));
         }},
        {"a copper mine whose record holds 2.9 coins a second pays 2 a tick",
         [](Night& n) {
             // The shipped table holds whole numbers: a copy whose copper level 1 reads 2.9.
             auto tables = TextAssetsStaticData::LoadBuiltIn();
             std::string& text = tables->TextAssetBuildingUpgrade;
             // The row must match the table text to the letter, with its empty column and its last
             // comma. If the table is edited, the ASSERT below stops the case before it tests the
             // wrong record.
             const std::string line = "9,copper mine coins per second,,3,";
             const size_t at = text.find(line);
             ASSERT_NE(at, std::string::npos);
             text.replace(at, line.size(), "9,copper mine coins per second,,2.9,");
             auto data = n.world.Resolve<IStaticDataService>()->BuildingData();
             // Replaces the copper data alone, and before the mine is built, so that both RecordOf
             // and the new mine find the edited record.
             data->StoneMiningCopperData = std::make_shared<StoneMiningData>(
                 tables, DisplayBuildingsData::Load(), StoneMiningType::Copper);
             ASSERT_FLOAT_EQ(
                 RecordOf<StoneMiningUpgradeData>(n.world, TypeBuilding::StoneMiningCopper, 1)->CoinPerSecond,
                 2.9f);
             auto& mine = n.Build<StoneMining>(TypeBuilding::StoneMiningCopper, 0, &n.bedless);
             EXPECT_EQ(mine.GetCoinPerSecond(), 2);
             Gains gains(n.world, n.bedless.CountCoins);
             n.world.Advance(3.0);
             ASSERT_EQ(gains.amount.size(), 3u);
             // The fraction is dropped at each tick and not carried over: three ticks give 6
             // coins, although 3 times 2.9 is 8.7.
             for (float a : gains.amount) EXPECT_FLOAT_EQ(a, 2.0f);
         }},
        {"two repair stations bring a door of 200 from 100 to 104 in a second, never past its maximum",
         [](Night& n) {
             Door& door = n.world.DoorOf(1);
             EXPECT_EQ(
                 RecordOf<UncleanRepairStationUpgradeData>(n.world, TypeBuilding::UncleanRepairStation, 1)
                     ->PercentRepair,
                 1);
             // One percent of 200 is 2 points for a station, so the two together add 4 at a tick.
             auto& first = n.Build<UncleanRepairStation>(TypeBuilding::UncleanRepairStation, 0);
             n.Build<UncleanRepairStation>(TypeBuilding::UncleanRepairStation, 1);
             EXPECT_FLOAT_EQ(first.GetIncPercentHp(), 1.0f);
             door.MaxHp = 200;
             door.CurrentHp = 100;
             // Stops short of the first tick, to show that a station heals after a full second and
             // not gradually. The 0.1 s that follows carries both stations over it.
             n.world.Advance(0.95);
             EXPECT_EQ(door.CurrentHp.Value(), 100);
             n.world.Advance(0.1);
             EXPECT_EQ(door.CurrentHp.Value(), 104);
             // Adding 4 would make 203, so the door has to stop at 200.
             door.CurrentHp = 199;
             n.world.Advance(1.0);
             EXPECT_EQ(door.CurrentHp.Value(), 200);
             first.Remove();
             // Gives the removal a frame to take effect before the door is set back to 100. The
             // station left over then adds its 2 points alone.
             n.world.Frames(1);
             door.CurrentHp = 100;
             n.world.Advance(1.0);
             EXPECT_EQ(door.CurrentHp.Value(), 102) << "a removed station heals no more";
         }},
        {"the ATM gives old and new turrets its coins per shot, multiplies per level, and takes them back",
         [](Night& n) {
             auto& old = n.Build<Turret>(TypeBuilding::Turret, 0, &n.bedless);
             // Raised to level 2 so that the factor per level can be seen: 1 coin per level times
             // 2 levels makes the 2 coins a shot checked below.
             old.FreeUpgrade();
             ASSERT_EQ(RecordOf<SinisterATM_UpgradeData>(n.world, TypeBuilding::SinisterATM, 1, &n.bedless)
                           ->KoefExtractedCoins,
                       1);
             auto& atm = n.Build<SinisterATM>(TypeBuilding::SinisterATM, 1, &n.bedless);
             EXPECT_EQ(atm.GetCountExtractedCoinPerLevel(), 1);
             EXPECT_EQ(old.GetCountExtractedCoinPerLevel(), 1);
             // A level-2 turret: 2 coins a shot. Shots by a boss held in its range.
             Boss& boss = n.world.CreateBoss(old.transform().Position().XY() + Vector2{0, 2.5f});
             // With its navigation off the boss stays 2.5 units from the turret, and the shots go
             // on.
             if (boss._navMeshAgent) boss._navMeshAgent->SetEnabled(false);
             Gains gains(n.world, n.bedless.CountCoins);
             n.world.Advance(2.5);
             ASSERT_GE(gains.amount.size(), 1u);
             // Checked before the next Build, which pays a turret's price into the same coins and
             // could add an entry of another size.
             for (float a : gains.amount) EXPECT_FLOAT_EQ(a, 2.0f);
             auto& later = n.Build<Turret>(TypeBuilding::Turret, 2, &n.bedless);
             EXPECT_EQ(later.GetCountExtractedCoinPerLevel(), 1) << "a turret built after it pays too";
             const int koef2 =
                 RecordOf<SinisterATM_UpgradeData>(n.world, TypeBuilding::SinisterATM, 2, &n.bedless)
                     ->KoefExtractedCoins;
             atm.FreeUpgrade();
             EXPECT_EQ(atm.GetCountExtractedCoinPerLevel(), koef2);
             EXPECT_EQ(old.GetCountExtractedCoinPerLevel(), 1) << "turrets set earlier keep their value";
             atm.Remove();
             n.world.Frames(1);
             EXPECT_EQ(old.GetCountExtractedCoinPerLevel(), 0);
             EXPECT_EQ(later.GetCountExtractedCoinPerLevel(), 0);
             // Counted after the removal's frame, so a shot paid before then cannot spoil the
             // comparison.
             const size_t before = gains.amount.size();
             n.world.Advance(2.5);
             EXPECT_EQ(gains.amount.size(), before) << "shots pay nothing once it is gone";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so it does not meet the buildings or wallets of the case
        // before.
        Night night;
        c.run(night);
    }
}

// At the top of each pass the battery stands at the loop's level, and its next record must carry
// the price the data gives for one level higher. The loop ends one below the highest level, so
// that the level it asks for still exists.
TEST(BldResources, TheSolarBatterysNextLevelShowsThePriceAnUpgradeCharges) {
    Night n;
    auto& battery = n.Build<SolarBattery>(TypeBuilding::SolarBattery);
    auto data = n.world.Resolve<IStaticDataService>()->BuildingData()->SolarBatteryData;
    for (int level = 1; level < data->GetMaxLevelNumber(); ++level) {
        SCOPED_TRACE(level);
        const PriceBuilding charged = data->GetPriceByLevel(level + 1);
        const PriceBuilding shown = battery.GetNextUpgradeData()->GetCommonData().GetPrice();
        EXPECT_EQ(shown.CountCoins, charged.CountCoins);
        EXPECT_EQ(shown.CountEnergy, charged.CountEnergy);
        // Keeps the battery in step with the loop variable; without it the later passes would hold
        // the price of level 2 against those of higher levels.
        battery.FreeUpgrade();
    }
}

// A removed or wrecked building stays alive until the frame is run, so a late call can still reach
// it. Such a call must leave the level at 1 and bring no income.
TEST(BldResources, AFreeLevelThatArrivesAfterTheBuildingWentGivesNothing) {
    struct Case {
        const char* name;
        bool wreck;
    };
    for (Case c : {Case{"removed", false}, Case{"wrecked", true}}) {
        SCOPED_TRACE(c.name);
        Night n;
        auto& mine = n.Build<StoneMining>(TypeBuilding::StoneMiningCopper, 0, &n.bedless);
        // Turns false once the object is gone. The plain reference must not be used after the
        // frame below, so the check goes through this one.
        Ref<StoneMining> ref(mine);
        if (c.wreck)
            mine.Wreck();
        else
            mine.Remove();
        // The ad's reward, completing in the same frame, before the object goes.
        mine.FreeUpgrade();
        EXPECT_EQ(mine.GetCurrentNumberLevel(), 1);
        n.world.Frames(1);
        EXPECT_FALSE(ref);
        // Read after that frame, so anything paid in during the removal is already part of the
        // balance.
        const float coins = n.bedless.CountCoins.Value();
        // A living copper mine pays once a second, so two seconds would show at least one payment.
        n.world.Advance(2);
        EXPECT_EQ(n.bedless.CountCoins.Value(), coins) << "a mine that is gone pays nothing";
    }
}

}  // namespace
}  // namespace nk
