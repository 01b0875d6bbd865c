/*
 * Checks the lines a night writes to its record against what happened in the world. Each test
 * plays a scene in a HouseWorld, then reads the in-memory NightRecord back as JSON through Events,
 * or through Order when the sequence matters. The fixture opens the record and begins the night
 * before the test body runs, so what the body causes is written. Expected prices, pay and refunds
 * come from the live objects or the static data, so a change of those numbers does not break the
 * checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/data/BuildingDataBase.h"
#include "game/data/BuildingUpgradeData.h"
#include "game/data/BuildingsData.h"
#include "game/data/EnumNames.h"
#include "game/data/IStaticDataService.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/GameFactoryService.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/match/house_support.h"

namespace nk {
namespace {

using Json = nlohmann::json;

// Parses the whole record again at each call and keeps the matching events in written order, so
// index 0 is the oldest. An event that did not happen gives an empty vector, which is why the
// tests assert the size before they index.
std::vector<Json> Events(HouseWorld& world, const std::string& name) {
    std::vector<Json> events;
    for (const auto& line : world.GetEngine().Local<NightRecord>().Lines()) {
        Json json = Json::parse(line);
        if (json["event"] == name) events.push_back(json);
    }
    return events;
}

// The order in which the named events were written.
std::vector<std::string> Order(HouseWorld& world, const std::vector<std::string>& names) {
    std::vector<std::string> order;
    for (const auto& line : world.GetEngine().Local<NightRecord>().Lines()) {
        // The conversion to a string throws for a line without a text event, so every line must
        // have one here, whether its name is asked for or not.
        const std::string event = Json::parse(line)["event"];
        if (std::find(names.begin(), names.end(), event) != names.end()) order.push_back(event);
    }
    return order;
}

// Gives the tile's place in TilesRoom, the number the record writes as tile, or -1 when the room
// does not hold it. Tiles are compared by address, not by position.
int TileIndex(Room& room, FloorTileRoom& tile) {
    for (size_t i = 0; i < room.TilesRoom.size(); ++i)
        if (room.TilesRoom[i].Get() == &tile) return static_cast<int>(i);
    return -1;
}

class HouseRecord : public ::testing::Test {
protected:
    HouseWorld world;
    // Declared after world, because members are initialised in order and this one resolves its
    // service from it.
    std::shared_ptr<BuildingsData> data = world.Resolve<IStaticDataService>()->BuildingData();

    // The record is opened and the night begun before time runs, since t counts from the start of
    // the night. The 2 seconds then put a test's events past t = 2000.
    void SetUp() override {
        world.GetEngine().Local<NightRecord>().OpenInMemory();
        world.GetEngine().Local<NightRecord>().BeginNight();
        world.Advance(2.0);
    }
};

TEST_F(HouseRecord, BedPaymentsAreWrittenWithTheirRoomCoinsAndGameTime) {
    Bed& bed = world.BedOf(3);
    Survivalist& player = world.SleeperIn(3);
    ASSERT_TRUE(bed.IsBusy);
    // 2.1 seconds are 105 steps of 20 ms. After the first pay the next ones come 51 and 102 steps
    // later, and a fourth at 153 stays outside.
    world.Advance(2.1);
    const auto paid = Events(world, "bed_paid");
    ASSERT_EQ(paid.size(), 3u) << "the next frame, then after each full second";
    float coins = 0;
    for (const auto& pay : paid) {
        EXPECT_EQ(pay["room"], 3);
        EXPECT_EQ(pay["coins"], bed.GetCountCoinsPerSeconds());
        EXPECT_EQ(pay["energy"], 0);
        EXPECT_EQ(pay["mine"], true);
        coins += pay["coins"].get<float>();
    }
    EXPECT_EQ(player.CountCoins.Value(), coins) << "what is written is what was paid";
    // Game time since the night began, a step past each full second.
    EXPECT_EQ(paid[1]["t"].get<int64_t>() - paid[0]["t"].get<int64_t>(), 1020);
    EXPECT_EQ(paid[2]["t"].get<int64_t>() - paid[1]["t"].get<int64_t>(), 1020);
    EXPECT_GT(paid[0]["t"].get<int64_t>(), 2000);
}

TEST_F(HouseRecord, BuildingsMadeUpgradedAndRemovedAreWrittenWithPriceAndRefund) {
    Survivalist& player = world.SleeperIn(3);
    // The player starts well supplied, so the outcome does not hinge on what a building or an
    // upgrade costs.
    player.IncrementCoins(10000);
    player.IncrementEnergy(10000);
    Room& room = world.RoomNumber(3);
    FloorTileRoom& turretTile = *room.GetFreeTileClosestToTheDoor();
    BuildingBase* turret = world.Factory().CreateMineBuilding(TypeBuilding::Turret, turretTile);
    ASSERT_NE(turret, nullptr);
    // One paid and one free upgrade take the turret from level 1 to 2 and then to 3, so the record
    // must show a price for the first and the free mark for the second.
    turret->Upgrade();
    turret->FreeUpgrade();
    FloorTileRoom& batteryTile = *room.GetRandomFreeTile();
    BuildingBase* battery = world.Factory().CreateMineBuilding(TypeBuilding::SolarBattery, batteryTile);
    ASSERT_NE(battery, nullptr);
    // Both calls come before the next frame, while the pointer can still be used; it is not
    // touched after that.
    battery->Remove();
    battery->Remove();  // gone already: nothing more is paid or written
    world.Frames(1);

    const auto turretPrice = data->GetBuildingDataByType(TypeBuilding::Turret)->GetInitialData().GetPrice();
    const auto batteryPrice = data->GetBuildingDataByType(TypeBuilding::SolarBattery)->GetInitialData().GetPrice();
    const auto made = Events(world, "building_made");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]["kind"], "Turret");
    EXPECT_EQ(made[0]["room"], 3);
    EXPECT_EQ(made[0]["tile"], TileIndex(room, turretTile));
    EXPECT_EQ(made[0]["level"], 1);
    EXPECT_EQ(made[0]["coins"], turretPrice.CountCoins);
    EXPECT_EQ(made[0]["energy"], turretPrice.CountEnergy);
    EXPECT_EQ(made[0]["mine"], true);
    EXPECT_EQ(made[1]["kind"], "SolarBattery");
    EXPECT_EQ(made[1]["tile"], TileIndex(room, batteryTile));
    EXPECT_EQ(made[1]["coins"], batteryPrice.CountCoins);
    EXPECT_EQ(made[1]["energy"], batteryPrice.CountEnergy);

    const auto upgraded = Events(world, "building_upgraded");
    ASSERT_EQ(upgraded.size(), 2u);
    // The price written for an upgrade is that of the level reached, here 2, not of the level
    // left.
    const auto level2 = data->GetBuildingDataByType(TypeBuilding::Turret)->GetPriceByLevel(2);
    EXPECT_EQ(upgraded[0]["kind"], "Turret");
    EXPECT_EQ(upgraded[0]["level"], 2);
    EXPECT_EQ(upgraded[0]["coins"], level2.CountCoins);
    EXPECT_EQ(upgraded[0]["energy"], level2.CountEnergy);
    EXPECT_EQ(upgraded[1]["level"], 3);
    EXPECT_EQ(upgraded[1]["free"], true);

    const auto removed = Events(world, "building_removed");
    ASSERT_EQ(removed.size(), 1u);
    // The refund is read from the data of the level the building stood at, which is 1 here.
    const int refund = data->GetBuildingDataByType(TypeBuilding::SolarBattery)
                           ->GetLevelData(1, nullptr)
                           ->GetCommonData()
                           .RewardRemove;
    EXPECT_EQ(removed[0]["kind"], "SolarBattery");
    EXPECT_EQ(removed[0]["room"], 3);
    EXPECT_EQ(removed[0]["refund"], refund);
    // A removal must not also count as a wreck, the event that a bed broken by a boss writes.
    EXPECT_TRUE(Events(world, "building_wrecked").empty());
}

TEST_F(HouseRecord, EachKickOnADoorAndItsOneWreckAreWritten) {
    Ref<Door> door(world.DoorOf(1));
    const int max = door->MaxHp;
    // Two kicks of a little more than half the door each.
    Boss& boss = world.CreateBoss(world.DoorApproach(1), static_cast<float>(max) / 10 * 0.6f);
    door->TakeDamage(boss);
    // Read between the kicks, because the damage of one kick is worked out as max minus this
    // value.
    const int afterFirst = door->CurrentHp.Value();
    door->TakeDamage(boss);
    door->Wreck();  // a second wreck in the same frame
    world.Frames(1);
    // The Ref turns empty once the door's object is gone, where a plain reference would dangle.
    EXPECT_FALSE(door);

    const auto damaged = Events(world, "door_damaged");
    ASSERT_EQ(damaged.size(), 2u);
    EXPECT_EQ(damaged[0]["room"], 1);
    EXPECT_EQ(damaged[0]["by"], "Noki");
    EXPECT_EQ(damaged[0]["bosses"], 1);
    EXPECT_EQ(damaged[0]["damage"], max - afterFirst);
    EXPECT_EQ(damaged[0]["hp"], afterFirst);
    // Damage is written as dealt, not as health lost: with 100 health the second kick still writes
    // 60 though only 40 were left.
    EXPECT_EQ(damaged[1]["damage"], max - afterFirst) << "the kick's damage";
    EXPECT_EQ(damaged[1]["hp"], 0) << "the health left never goes below 0";
    const auto wrecked = Events(world, "door_wrecked");
    ASSERT_EQ(wrecked.size(), 1u);
    EXPECT_EQ(wrecked[0]["room"], 1);
    EXPECT_EQ(wrecked[0]["by"], "Noki");
    // Nobody sleeps in room 1 in this test, so the door is not the player's.
    EXPECT_EQ(wrecked[0]["mine"], false);
    EXPECT_EQ(Order(world, {"door_damaged", "door_wrecked"}),
              (std::vector<std::string>{"door_damaged", "door_damaged", "door_wrecked"}));
}

TEST_F(HouseRecord, AWreckedBedWritesItsWreckItsSleepersDeathByTheBossAndItsDoorsWreck) {
    Survivalist& sleeper = world.SleeperIn(5, false);
    // The boss stands at another room's door; the hit is given by a direct call, so its place
    // plays no part. Using Mara instead of the default Noki shows that the record takes the name
    // from the boss that hit.
    Boss& boss = world.CreateBoss(world.DoorApproach(1), 1.0f, TypeBoss::Mara);
    world.BedOf(5).TakeDamage(boss);
    world.Frames(1);

    const auto wrecked = Events(world, "building_wrecked");
    ASSERT_EQ(wrecked.size(), 1u);
    EXPECT_EQ(wrecked[0]["kind"], "Bed");
    EXPECT_EQ(wrecked[0]["room"], 5);
    EXPECT_EQ(wrecked[0]["by"], "Mara");
    const auto killed = Events(world, "survivalist_killed");
    ASSERT_EQ(killed.size(), 1u);
    EXPECT_EQ(killed[0]["by"], "Mara");
    EXPECT_EQ(killed[0]["room"], 5);
    EXPECT_EQ(killed[0]["mine"], false);
    EXPECT_EQ(killed[0]["type"], EnumNames::Name(sleeper.GetSurvivalistType()));
    EXPECT_EQ(Events(world, "door_wrecked").size(), 1u);
    // One hit sets off all three: the bed's wreck kills the sleeper and then takes the door, and
    // the record keeps that sequence.
    EXPECT_EQ(Order(world, {"building_wrecked", "survivalist_killed", "door_wrecked"}),
              (std::vector<std::string>{"building_wrecked", "survivalist_killed", "door_wrecked"}));
}

TEST_F(HouseRecord, ABossShotDownByATurretIsWrittenWithTheTurretsRoom) {
    Survivalist& player = world.SleeperIn(3);
    player.IncrementCoins(10000);
    BuildingBase* turret =
        world.Factory().CreateMineBuilding(TypeBuilding::Turret, *world.RoomNumber(3).GetFreeTileClosestToTheDoor());
    ASSERT_NE(turret, nullptr);
    Boss& boss = world.CreateBoss(turret->transform().Position().XY() + Vector2{0, 2.5f});
    Ref<Boss> alive(boss);
    // A boss with 2 reincarnations has 3 lives. The loop then allows 5 rounds, so one slow round
    // does not fail the test, and a boss that will not die still lets it end.
    const int lives = boss.GetCountReincarnations() + 1;
    // The Ref is tested before each round because boss is a plain reference, to be used only while
    // its object exists.
    for (int attempt = 0; alive && attempt < lives + 2; ++attempt) {
        // Held in the turret's reach with little health left, again after each return to the spawn.
        if (boss._navMeshAgent) boss._navMeshAgent->SetEnabled(false);
        boss.transform().SetPosition(Vector3{turret->transform().Position().XY() + Vector2{0, 2.5f}, 0});
        boss.CurrentHp = 3;
        world.Advance(2.0);
    }
    ASSERT_FALSE(alive) << "shot down";
    const auto lost = Events(world, "boss_life_lost");
    // The last life is written as boss_death and not as a lost life, hence one less than lives.
    EXPECT_EQ(static_cast<int>(lost.size()), lives - 1);
    for (const auto& life : lost) {
        EXPECT_EQ(life["by"], "turret");
        EXPECT_EQ(life["room"], 3);
    }
    const auto deaths = Events(world, "boss_death");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]["type"], "Noki");
    EXPECT_EQ(deaths[0]["by"], "turret");
    EXPECT_EQ(deaths[0]["room"], 3);
}

}  // namespace
}  // namespace nk
