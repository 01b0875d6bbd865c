/*
 * Follows buildings in a match from construction on a room's tile through upgrades, boss damage,
 * removal and wrecking, and checks when a tap opens the upgrade window. The fixture pays for each
 * building before creating it, so tests that care about money set the wallet afterwards. Expected
 * prices and refunds are read from the game's data tables, so the tests hold when the tables are
 * rebalanced. A removed or wrecked building still exists until the frame ends, and several tests
 * use that gap to make a second, late call on it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "game/data/BuildingsData.h"
#include "game/data/IStaticDataService.h"
#include "game/match/Boss.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/GameFactoryService.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/match/buildings/BuildingTemplates.h"
#include "game/match/house_support.h"
#include "game/match/ui/WindowUpgradeBuilding.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {
namespace {

// The player lies in room 1; buildings go on its tiles.
class Buildings : public ::testing::Test {
protected:
    // Must stay the first member, because the player and the data below are initialised from it.
    HouseWorld world;
    Survivalist& player = world.SleeperIn(1);
    std::shared_ptr<BuildingsData> data = world.Resolve<IStaticDataService>()->BuildingData();

    // Tops up the owner's wallet by the initial price and then builds. Without an owner the
    // building is the player's, in room 1; with one it goes through the agent's factory call, into
    // the agent's own room. What is left in the wallet afterwards is not promised, so call
    // SetWallet after this and not before.
    BuildingBase& Build(TypeBuilding type, int tile = 0, Survivalist* owner = nullptr) {
        Survivalist& who = owner ? *owner : player;
        const PriceBuilding price = data->GetBuildingDataByType(type)->GetInitialData().GetPrice();
        who.IncrementCoins(static_cast<float>(price.CountCoins));
        who.IncrementEnergy(static_cast<float>(price.CountEnergy));
        const int room = owner ? owner->Room->NumberRoom : 1;
        BuildingBase* building =
            owner ? world.Factory().CreateAgentBuilding(who, type, world.TileOf(room, tile))
                  : world.Factory().CreateMineBuilding(type, world.TileOf(room, tile));
        // The building gets one frame to start before a test touches it.
        world.Frames(1);
        return *building;
    }
    // Reaches the wanted amounts by adding the difference, which may be negative: going from 30
    // coins to 0 adds -30. This way the wallet changes through the same calls as in the game, and
    // whatever watches it is told.
    void SetWallet(float coins, float energy) {
        player.IncrementCoins(coins - player.CountCoins.Value());
        player.IncrementEnergy(energy - player.CountEnergy.Value());
    }
};

TEST_F(Buildings, AnUpgradeChargesTheTablePriceOfTheNewLevel) {
    BuildingBase& battery = Build(TypeBuilding::SolarBattery);
    const PriceBuilding level2 = data->SolarBatteryData->GetPriceByLevel(2);
    const PriceBuilding level3 = data->SolarBatteryData->GetPriceByLevel(3);
    // If the table made level 3 free of energy, the energy check at the end would prove nothing.
    ASSERT_GT(level3.CountEnergy, 0) << "the table's third level costs energy too";
    SetWallet(1000, 100);
    battery.Upgrade();
    EXPECT_EQ(battery.GetCurrentNumberLevel(), 2);
    EXPECT_EQ(player.CountCoins.Value(), 1000.0f - static_cast<float>(level2.CountCoins));
    battery.Upgrade();
    EXPECT_EQ(battery.GetCurrentNumberLevel(), 3);
    EXPECT_EQ(player.CountCoins.Value(), 1000.0f - static_cast<float>(level2.CountCoins + level3.CountCoins));
    // Only the energy of level 3 is missing after two upgrades, so this also requires that level 2
    // took none.
    EXPECT_EQ(player.CountEnergy.Value(), 100.0f - static_cast<float>(level3.CountEnergy));
}

TEST_F(Buildings, AnUpgradeThatCannotBePaidChangesNothing) {
    BuildingBase& battery = Build(TypeBuilding::SolarBattery);
    const PriceBuilding level2 = data->SolarBatteryData->GetPriceByLevel(2);
    // One coin short is the nearest case that must be refused; the level and the wallet both have
    // to stay as they were.
    SetWallet(static_cast<float>(level2.CountCoins) - 1, 0);
    battery.Upgrade();
    EXPECT_EQ(battery.GetCurrentNumberLevel(), 1);
    EXPECT_EQ(player.CountCoins.Value(), static_cast<float>(level2.CountCoins) - 1) << "never negative";
}

TEST_F(Buildings, TheUpgradeMarkerFollowsTheWalletAndEveryLevelChange) {
    BuildingBase& battery = Build(TypeBuilding::SolarBattery);
    GameObject& marker = *battery.AvalaibleUpgradeDisplay;
    const PriceBuilding level2 = data->SolarBatteryData->GetPriceByLevel(2);
    const PriceBuilding level3 = data->SolarBatteryData->GetPriceByLevel(3);
    // Building may have left something in the wallet, so the test starts from an exact zero.
    SetWallet(0, 0);
    EXPECT_FALSE(battery.AvailableUpgrade.Value());
    EXPECT_FALSE(marker.ActiveSelf());
    // Exactly the price is enough; no coin has to be left over.
    SetWallet(static_cast<float>(level2.CountCoins), 0);
    EXPECT_TRUE(battery.AvailableUpgrade.Value());
    EXPECT_TRUE(marker.ActiveSelf()) << "the player's own building shows it";
    // Free: the wallet still pays level 2 but not level 3, which also wants energy.
    battery.FreeUpgrade();
    EXPECT_EQ(battery.GetCurrentNumberLevel(), 2);
    EXPECT_EQ(player.CountCoins.Value(), static_cast<float>(level2.CountCoins)) << "nothing paid";
    EXPECT_FALSE(battery.AvailableUpgrade.Value()) << "recomputed for the new level at once";
    EXPECT_FALSE(marker.ActiveSelf());
    // Level 3 needs both currencies, so both are set to its exact price.
    SetWallet(static_cast<float>(level3.CountCoins), static_cast<float>(level3.CountEnergy));
    EXPECT_TRUE(battery.AvailableUpgrade.Value());
}

// An agent's building still keeps AvailableUpgrade up to date, so whether an upgrade can be
// afforded is known for it too. Only the marker, which is there for the player, stays off.
TEST_F(Buildings, AnAgentsBuildingShowsNoMarkerButKnowsItCanRise) {
    Survivalist& agent = world.SleeperIn(2, false);
    BuildingBase& battery = Build(TypeBuilding::SolarBattery, 0, &agent);
    agent.IncrementCoins(10000);
    EXPECT_TRUE(battery.AvailableUpgrade.Value());
    EXPECT_FALSE(battery.AvalaibleUpgradeDisplay->ActiveSelf());
}

TEST_F(Buildings, RemovalRefundsTheLevelsRewardInCoinsAndFreesTheTile) {
    // A copper mine costs only energy: its refund still comes in coins.
    BuildingBase& mine = Build(TypeBuilding::StoneMiningCopper, 2);
    // Free upgrades reach level 3 without touching the wallet, so the refund must come from the
    // row of level 3 and not from the price paid.
    mine.FreeUpgrade();
    mine.FreeUpgrade();
    ASSERT_EQ(mine.GetCurrentNumberLevel(), 3);
    const int reward = data->StoneMiningCopperData->GetLevelData(3, nullptr)->GetCommonData().RewardRemove;
    ASSERT_GT(reward, 0);
    SetWallet(0, 0);
    int removed = 0;
    mine.Removed.Subscribe([&] { ++removed; }).Forget();
    // The plain reference dangles once the object is destroyed; Ref turns false instead and can be
    // tested after the frame.
    Ref<BuildingBase> ref(mine);
    FloorTileRoom& tile = world.TileOf(1, 2);
    // The refund, the event and the freeing of the tile all happen inside this call, while the
    // object itself goes later.
    mine.Remove();
    EXPECT_EQ(player.CountCoins.Value(), static_cast<float>(reward));
    EXPECT_EQ(player.CountEnergy.Value(), 0.0f);
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(tile.IsAvailableBuild);
    EXPECT_FALSE(tile.IsExistsBuilding());
    // A second press before the object goes at the frame's end refunds nothing more.
    mine.Remove();
    EXPECT_EQ(player.CountCoins.Value(), static_cast<float>(reward));
    EXPECT_EQ(removed, 1);
    world.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.RoomNumber(1).GetRandomFreeTile() != nullptr, true);
}

TEST_F(Buildings, TwoHitsInOneFrameWreckOnceAndTheTileStaysTaken) {
    BuildingBase& battery = Build(TypeBuilding::SolarBattery);
    // The boss's strength below is worked out from this constant, so the battery must really start
    // with it.
    ASSERT_EQ(battery.CurrentHp.Value(), BuildingTemplates::HealthSolarBattery);
    // One hit takes it all.
    Boss& boss = world.CreateBoss(world.DoorApproach(3),
                                  static_cast<float>(BuildingTemplates::HealthSolarBattery) / 10);
    int pre = 0, kicked = 0, wrecked = 0;
    battery.PreKicked.Subscribe([&](Boss&) { ++pre; }).Forget();
    battery.Kicked
        .Subscribe([&](Boss& b) {
            ++kicked;
            EXPECT_EQ(&b, &boss);
            // The handler reads the health during the event itself, which fixes the order: damage
            // first, then Kicked.
            EXPECT_LE(battery.CurrentHp.Value(), 0) << "Kicked comes after the health changed";
        })
        .Forget();
    battery.Wrecked.Subscribe([&] { ++wrecked; }).Forget();
    Ref<BuildingBase> ref(battery);
    battery.TakeDamage(boss);
    // The building is already wrecked but not yet destroyed. This hit must be ignored completely,
    // or listeners would count a second kick and a second wreck.
    battery.TakeDamage(boss);
    EXPECT_EQ(pre, 1);
    EXPECT_EQ(kicked, 1);
    EXPECT_EQ(wrecked, 1);
    EXPECT_TRUE(battery.IsWrecked());
    world.Frames(1);
    EXPECT_FALSE(ref);
    // Here a wreck differs from a removal: no building stands on the tile, yet nothing can be
    // built there. The two flags therefore cannot stand in for each other.
    EXPECT_FALSE(world.TileOf(1, 0).IsAvailableBuild) << "a wreck keeps the tile for the night";
    EXPECT_FALSE(world.TileOf(1, 0).IsExistsBuilding());
}

TEST_F(Buildings, HitsBelowTheHealthOnlyWearItAndAreaDamageNeverWrecks) {
    BuildingBase& battery = Build(TypeBuilding::SolarBattery);
    Boss& boss = world.CreateBoss(world.DoorApproach(3));
    int pre = 0, kicked = 0;
    battery.PreKicked.Subscribe([&](Boss&) { ++pre; }).Forget();
    battery.Kicked.Subscribe([&](Boss&) { ++kicked; }).Forget();
    const int start = battery.CurrentHp.Value();
    battery.TakeDamage(boss);
    battery.TakeDamage(boss);
    EXPECT_EQ(pre, 2);
    EXPECT_EQ(kicked, 2);
    // Each hit takes the boss's full damage once, and both events fire for each hit, also when the
    // building survives.
    EXPECT_EQ(battery.CurrentHp.Value(), start - 2 * boss.GetDPS());
    // Area damage is not stopped at zero: taking 30 more than the remaining health leaves exactly
    // -30, and the building still stands.
    battery.TakeDamageRange(battery.CurrentHp.Value() + 30);
    EXPECT_EQ(battery.CurrentHp.Value(), -30);
    EXPECT_FALSE(battery.IsWrecked());
    battery.TakeDamage(boss);
    EXPECT_TRUE(battery.IsWrecked()) << "below 0 the next boss hit wrecks";
}

TEST_F(Buildings, ABuildingWithNoHealthFallsToTheFirstHit) {
    BuildingBase& battery = Build(TypeBuilding::SolarBattery);
    // Setting the health to zero does not wreck the building; the hit does. Ignoring hits because
    // the health is already at or below 0 would leave such a building standing forever, so the
    // state to test is IsWrecked.
    battery.CurrentHp = 0;
    Boss& boss = world.CreateBoss(world.DoorApproach(3));
    battery.TakeDamage(boss);
    EXPECT_TRUE(battery.IsWrecked());
}

TEST_F(Buildings, LateCallsOnAWreckedBuildingChangeNothing) {
    // An ad's free upgrade or a removal that arrives after a boss wrecked the building.
    BuildingBase& battery = Build(TypeBuilding::SolarBattery);
    Boss& boss = world.CreateBoss(world.DoorApproach(3), 1000);
    // No frame is run after this hit, so the object still exists and the calls below are valid.
    battery.TakeDamage(boss);
    ASSERT_TRUE(battery.IsWrecked());
    // A wallet this full rules out the price as the reason for a refused upgrade. Since it must
    // end unchanged, it shows both that nothing was charged and that nothing was refunded.
    SetWallet(100000, 100000);
    int removed = 0;
    battery.Removed.Subscribe([&] { ++removed; }).Forget();
    battery.FreeUpgrade();
    battery.Upgrade();
    battery.Remove();
    EXPECT_EQ(battery.GetCurrentNumberLevel(), 1);
    EXPECT_EQ(player.CountCoins.Value(), 100000.0f);
    EXPECT_EQ(player.CountEnergy.Value(), 100000.0f);
    EXPECT_EQ(removed, 0);
    EXPECT_FALSE(world.TileOf(1, 0).IsAvailableBuild);
}

TEST_F(Buildings, ItsDataConditionIsItsTypeAndLevel) {
    BuildingBase& battery = Build(TypeBuilding::SolarBattery);
    battery.FreeUpgrade();
    EXPECT_EQ(battery.GetDataCondition(), DataConditionBuilding(TypeBuilding::SolarBattery, 2));
    EXPECT_TRUE(world.RoomNumber(1).CheckConditionTargetBuilding(TypeBuilding::SolarBattery, 2));
    EXPECT_FALSE(world.RoomNumber(1).CheckConditionTargetBuilding(TypeBuilding::SolarBattery, 3));
    // An upgrade changes the level of the same building, so the room still counts one.
    EXPECT_EQ(world.RoomNumber(1).GetCountBuilding(TypeBuilding::SolarBattery), 1);
}

// ---- taps

class BuildingTaps : public Buildings {
protected:
    void SetUp() override {
        // Over the building, so that it is on screen.
        Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        Vector3 at = world.TileOf(1, 0).transform().Position();
        // Only x and y move; the camera keeps its own z, and so its distance from the scene.
        camera->transform().SetPosition(Vector3{at.XY(), camera->transform().Position().z});
    }
    // Depends on where the camera is now, so call it after moving the camera and not before.
    Vector2 ScreenOf(const Component& c) const {
        return Camera::Main()->WorldToScreen(c.transform().Position());
    }
    // Press, move and release go into separate frames, so the event system sees them one after
    // another. The frames after the release give a window time to open before it is counted.
    void Tap(Vector2 from, Vector2 to) {
        EventSystem& events = EventSystem::Current();
        events.QueuePointerDown(from);
        world.Frames(2);
        events.QueuePointerMove(to);
        world.Frames(1);
        events.QueuePointerUp(to);
        world.Frames(2);
    }
    int UpgradeWindows() const {
        return static_cast<int>(GameObject::FindObjectsOfType<WindowUpgradeBuilding>().size());
    }
};

TEST_F(BuildingTaps, ATapOfUpToTenPixelsOpensTheUpgradeWindowAndADragDoesNot) {
    BuildingBase& battery = Build(TypeBuilding::SolarBattery);
    const Vector2 at = ScreenOf(battery);
    // The drag comes first, because the window opened by the next tap would block the world and
    // hide a wrong result here.
    Tap(at, at + Vector2{11, 0});
    EXPECT_EQ(UpgradeWindows(), 0) << "11 px is a drag";
    // The distance is measured in a straight line: the root of 6 * 6 + 8 * 8 is 10, and the limit
    // itself still counts as a tap.
    Tap(at, at + Vector2{6, 8});
    EXPECT_EQ(UpgradeWindows(), 1) << "10 px is a tap";
    // The window blocks the world: a second tap opens no second window.
    Tap(at, at);
    EXPECT_EQ(UpgradeWindows(), 1);
}

TEST_F(BuildingTaps, AnAgentsBuildingOpensNothing) {
    Survivalist& agent = world.SleeperIn(2, false);
    BuildingBase& battery = Build(TypeBuilding::SolarBattery, 0, &agent);
    // SetUp looks at room 1. Without this move the tap could miss the agent's building, and the
    // test would pass for the wrong reason.
    Camera::Main()->transform().SetPosition(
        Vector3{battery.transform().Position().XY(), Camera::Main()->transform().Position().z});
    const Vector2 at = ScreenOf(battery);
    Tap(at, at);
    EXPECT_EQ(UpgradeWindows(), 0);
}

TEST_F(BuildingTaps, NoWindowWhileABlockingWindowIsOpen) {
    BuildingBase& battery = Build(TypeBuilding::SolarBattery);
    // The window for building on a neighbouring tile is opened directly, without a tap.
    world.Resolve<IUIFactoryService>()->ShowCreateBuildingWindow(world.TileOf(1, 1));
    world.Frames(1);
    // Makes sure that the block is really in place, so that the missing upgrade window can be put
    // down to it.
    ASSERT_TRUE(world.Resolve<IUIFactoryService>()->IsBlockingRaycast());
    const Vector2 at = ScreenOf(battery);
    Tap(at, at);
    EXPECT_EQ(UpgradeWindows(), 0);
}

}  // namespace
}  // namespace nk
