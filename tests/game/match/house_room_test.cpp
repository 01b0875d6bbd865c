/*
 * Checks how a room, its bed, its door and its tiles act on one another, and how a tap on a tile
 * opens the building window. A test places survivalists or bosses in a HouseWorld by position,
 * lets frames run so that contacts are noticed, and reads the objects back. Contact with a free
 * bed starts the chain: the bed takes the sleeper, the room turns busy, the door closes and the
 * tiles learn their survivalist. Wrecking the bed undoes it, killing the sleeper, wrecking the
 * door and removing the room from the core.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "game/data/BedData.h"
#include "game/data/BuildingsData.h"
#include "game/data/IStaticDataService.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/DisplayHp.h"
#include "game/match/Door.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/GameFactoryService.h"
#include "game/match/LevelLayout.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/SurvivalistCompanions.h"
#include "game/match/house_support.h"
#include "game/match/ui/WindowCreateBuilding.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {
namespace {

// Engine time in microseconds; one step of 20 ms adds 20000.
int64_t Now(HouseWorld& world) {
    return world.GetEngine().TimeMicros();
}

TEST(Rooms, TheFirstSleeperMakesTheRoomBusyClosesTheDoorAndPushesTheOthersOut) {
    HouseWorld world;
    Room& room = world.RoomNumber(3);
    Door& door = world.DoorOf(3);
    Bed& bed = world.BedOf(3);
    // Level 2 is what HouseWorld builds by default. The layout must be of the same level for its
    // rectangles to fit the scene.
    const LevelLayout layout = LevelLayout::ForLevel(2);
    const Rect2D inside = layout.FindRoom(3)->intoRoom;
    // A second survivalist already inside the room, away from the bed.
    Survivalist& visitor = world.CreateSurvivalist(inside.Center(), false);
    world.Frames(2);
    // Asserted before anyone takes the bed, so the visitor is known to be inside and its later
    // place at the front point comes from being pushed out.
    ASSERT_EQ(room.SurvivalistsInRoom.size(), 1u);
    EXPECT_FALSE(door.Closed);
    EXPECT_FALSE(door._obstacleCloseDoor->Enabled()) << "the door starts open";
    // Read before the door closes, because building the scene may already have asked for updates
    // and only the growth counts.
    const int updatesBefore = world.Core().NavMeshUpdates;
    Survivalist* took = nullptr;
    // Subscribed before the sleeper arrives, as the event is raised while SleeperIn runs.
    bed.TookBed.Subscribe([&](Survivalist& s) { took = &s; }).Forget();

    Survivalist& sleeper = world.SleeperIn(3);
    EXPECT_TRUE(room.RoomBusy.Value());
    EXPECT_EQ(room.SurvivalistOnBed.Get(), &sleeper);
    EXPECT_EQ(took, &sleeper);
    EXPECT_TRUE(bed.IsBusy);
    EXPECT_EQ(bed.GetSurvivalist(), &sleeper);
    EXPECT_TRUE(door.Closed);
    EXPECT_EQ(door.GetSurvivalist(), &sleeper);
    EXPECT_TRUE(door._obstacleCloseDoor->Enabled());
    EXPECT_GT(world.Core().NavMeshUpdates, updatesBefore) << "the closed door asks for the mesh update";
    EXPECT_TRUE(door._displayHp->gameObject().ActiveSelf()) << "the bar shows once closed";
    EXPECT_FALSE(bed._spritesBedFree->ActiveSelf());
    EXPECT_EQ(sleeper.GetDoor(), &door);
    EXPECT_EQ(visitor.transform().Position().XY(), door.FrontPosition().XY())
        << "driven out to the front point";
    for (auto& tile : room.TilesRoom) EXPECT_EQ(tile->GetSurvivalist(), &sleeper);
}

TEST(Rooms, BossesInsideAreCountedUntilTheLastLeavesOrDies) {
    HouseWorld world;
    Room& room = world.RoomNumber(2);
    const LevelLayout layout = LevelLayout::ForLevel(2);
    const Rect2D inside = layout.FindRoom(2)->intoRoom;
    Boss& first = world.CreateBoss(inside.Center());
    // 0.3 to the side keeps the second boss in the same room but off the first one's spot.
    Boss& second = world.CreateBoss(inside.Center() + Vector2{0.3f, 0});
    EXPECT_TRUE(room.BossInRoom.Value());
    EXPECT_EQ(room.CountBossesInRoom(), 2u);
    // A boss moved by position is noticed as gone once frames have run, unlike the killed one
    // below, which needs none.
    first.transform().SetPosition(Vector3{world.DoorApproach(5), 0});
    world.Frames(2);
    EXPECT_TRUE(room.BossInRoom.Value()) << "one is still inside";
    // Dead, it is out of the room at once, before its object goes.
    second.KillBoss();
    EXPECT_FALSE(room.BossInRoom.Value());
    EXPECT_EQ(room.CountBossesInRoom(), 0u);
}

TEST(Rooms, TheFreeTileNearestTheDoorByWholeUnitsIsTheFirstListed) {
    HouseWorld world;
    Room& room = world.RoomNumber(1);
    const Vector3 door = room.Door->transform().Position();
    FloorTileRoom* chosen = room.GetFreeTileClosestToTheDoor();
    ASSERT_NE(chosen, nullptr);
    // Far above any distance in a level, so the first tile looked at replaces it.
    int best = 1 << 30;
    FloorTileRoom* expected = nullptr;
    for (auto& tile : room.TilesRoom) {
        // The cast cuts the fraction, so 1.2 and 1.9 both count as 1. With the strict comparison
        // below, the tile listed earlier keeps its place on a tie.
        const int d = static_cast<int>(Vector3::Distance(tile->transform().Position(), door));
        if (d < best) {
            best = d;
            expected = tile.Get();
        }
    }
    EXPECT_EQ(chosen, expected);
    // Taken tiles are passed over; with none free there is none.
    for (auto& tile : room.TilesRoom) tile->IsAvailableBuild = false;
    EXPECT_EQ(room.GetFreeTileClosestToTheDoor(), nullptr);
    EXPECT_EQ(room.GetRandomFreeTile(), nullptr);
    // With a single free tile the random pick has only one possible outcome, so it can be checked
    // exactly.
    room.TilesRoom[3]->IsAvailableBuild = true;
    EXPECT_EQ(room.GetFreeTileClosestToTheDoor(), room.TilesRoom[3].Get());
    EXPECT_EQ(room.GetRandomFreeTile(), room.TilesRoom[3].Get());
}

TEST(Rooms, TilesAtOnePointNineAndOnePointTwoFromTheDoorTieAndTheFirstListedWins) {
    HouseWorld world;
    Room& room = world.RoomNumber(1);
    ASSERT_GE(room.TilesRoom.size(), 3u);
    const Vector3 door = room.Door->transform().Position();
    // Every tile is first moved 40 along each axis, some 56 units from the door, so only the two
    // placed below can win.
    for (auto& tile : room.TilesRoom) tile->transform().SetPosition(door + Vector3{40, 40, 0});
    FloorTileRoom& first = *room.TilesRoom[1];
    FloorTileRoom& second = *room.TilesRoom[2];
    first.transform().SetPosition(door + Vector3{1.9f, 0, 0});
    second.transform().SetPosition(door + Vector3{0, 1.2f, 0});
    EXPECT_EQ(room.GetFreeTileClosestToTheDoor(), &first) << "both are 1 whole unit away";
    // Going from 1.9 to 2.0 changes the whole units from 1 to 2. That ends the tie, and the second
    // tile with its 1 is nearer.
    first.transform().SetPosition(door + Vector3{2.0f, 0, 0});
    EXPECT_EQ(room.GetFreeTileClosestToTheDoor(), &second) << "2 whole units is farther";
}

TEST(Rooms, TheDoorsLevelCountsAsABuildingCondition) {
    HouseWorld world;
    Room& room = world.RoomNumber(1);
    world.SleeperIn(1);
    // The door starts at level 1, which meets a condition of 1 but not of 2; after one free
    // upgrade 2 is met.
    EXPECT_TRUE(room.CheckConditionTargetBuilding(TypeBuilding::Door, 1));
    EXPECT_FALSE(room.CheckConditionTargetBuilding(TypeBuilding::Door, 2));
    room.Door->FreeUpgrade();
    EXPECT_TRUE(room.CheckConditionTargetBuilding(TypeBuilding::Door, 2));
    const auto conditions = room.GetDataConditionBuildings();
    ASSERT_EQ(conditions.size(), 2u) << "bed and door, no tile built";
    EXPECT_EQ(conditions[0], DataConditionBuilding(TypeBuilding::Bed, 1));
    EXPECT_EQ(conditions[1], DataConditionBuilding(TypeBuilding::Door, 2));
}

TEST(Rooms, ANearestTileIsDrawnAmongTheEquallyNearOnes) {
    HouseWorld world;
    FloorTileRoom& tile = world.TileOf(1, 0);
    Room& room = world.RoomNumber(1);
    // m becomes the shortest distance from the tile to another one. The tile itself is left out,
    // as its distance of 0 would win.
    float m = 1e30f;
    for (auto& other : room.TilesRoom)
        if (other.Get() != &tile)
            m = std::min(m, Vector3::Distance(tile.transform().Position(), other->transform().Position()));
    // The pick is random, so one draw proves little; each of 20 must stay within 0.1 of m. With
    // neighbours 1 apart, a diagonal one at about 1.41 would fail.
    for (int i = 0; i < 20; ++i) {
        FloorTileRoom* near = tile.GetRandomClosestTile();
        ASSERT_NE(near, nullptr);
        EXPECT_NE(near, &tile);
        EXPECT_LE(std::fabs(Vector3::Distance(tile.transform().Position(), near->transform().Position()) - m),
                  0.1f);
    }
}

// ---- beds

TEST(Beds, TheFirstPayComesTheNextFrameThenAfterEachFullSecondStrictly) {
    HouseWorld world;
    world.Advance(2.0);  // past the first second of the night
    Bed& bed = world.BedOf(1);
    const int perSecond = bed.GetCountCoinsPerSeconds();
    // With a bed paying 0 the comparisons below would hold without any pay having come.
    ASSERT_GT(perSecond, 0);
    // CreateSurvivalist is used and not SleeperIn, whose extra frames could run past the first
    // pay.
    Survivalist& sleeper = world.CreateSurvivalist(bed.transform().Position().XY());
    // Step by step until it lies down.
    int guard = 0;
    while (!bed.IsBusy && guard++ < 10) world.Frames(1);
    ASSERT_TRUE(bed.IsBusy);
    const float before = sleeper.CountCoins.Value();
    const float afterTaking = before;
    world.Frames(1);
    EXPECT_EQ(sleeper.CountCoins.Value(), afterTaking + static_cast<float>(perSecond))
        << "paid the next frame";
    const int64_t firstPay = Now(world);
    // Not at exactly a second later, at the first frame past it.
    while (Now(world) < firstPay + 1000000) {
        world.Frames(1);
        EXPECT_EQ(sleeper.CountCoins.Value(), before + static_cast<float>(perSecond)) << Now(world);
    }
    EXPECT_EQ(Now(world), firstPay + 1000000);
    world.Frames(1);
    EXPECT_EQ(sleeper.CountCoins.Value(), before + 2.0f * static_cast<float>(perSecond));
    // Paused: no game time, no pay.
    world.GetEngine().SetTimeScale(0);
    // 200 frames would be four seconds at normal speed, so pay driven by frames rather than by
    // game time would show here.
    world.Frames(200);
    EXPECT_EQ(sleeper.CountCoins.Value(), before + 2.0f * static_cast<float>(perSecond));
}

TEST(Beds, AnUpgradedBedPaysMoreFromTheNextPayAndKeepsTheFace) {
    HouseWorld world;
    world.Advance(2.0);
    Bed& bed = world.BedOf(1);
    Survivalist& sleeper = world.SleeperIn(1);
    // Lets the first pay, at the old rate, go by before the upgrade, so the next one is the first
    // at the new rate.
    world.Frames(2);
    auto bedData = world.Resolve<IStaticDataService>()->BuildingData()->BedData;
    const int level2 =
        std::dynamic_pointer_cast<BedUpgradeData>(bedData->GetLevelData(2, nullptr))->CountCoinsPerSeconds;
    ASSERT_GT(level2, bed.GetCountCoinsPerSeconds());
    bed.FreeUpgrade();
    EXPECT_EQ(bed.GetCountCoinsPerSeconds(), level2);
    // Looked up after the upgrade and through the current display, because the upgrade exchanges
    // the model that carries the face.
    auto* face = bed.GetCurrentDisplay()->GetComponentInChildren<SurvivalistFaceOnBed>(true);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetSurvivalistType(), sleeper.GetSurvivalistType())
        << "the new model shows the sleeper again";
    const float coins = sleeper.CountCoins.Value();
    // 1.1 seconds are 55 steps and pays lie 51 apart, so one pay fits in and a second does not.
    world.Advance(1.1);
    EXPECT_EQ(sleeper.CountCoins.Value(), coins + static_cast<float>(level2));
}

TEST(Beds, ABusyBedIgnoresEveryLaterContact) {
    HouseWorld world;
    Bed& bed = world.BedOf(2);
    Survivalist& first = world.SleeperIn(2, false);
    // Created right on the taken bed and left there for several frames, so the contact happens
    // while the bed is busy.
    Survivalist& second = world.CreateSurvivalist(bed.transform().Position().XY(), true);
    world.Frames(3);
    EXPECT_EQ(bed.GetSurvivalist(), &first);
    EXPECT_EQ(world.RoomNumber(2).SurvivalistOnBed.Get(), &first);
    EXPECT_NE(second.GetDoor(), &world.DoorOf(2));
}

TEST(Beds, TwoSurvivalistsTouchingInOneStepGiveTheBedToTheFirstTold) {
    HouseWorld world;
    Bed& bed = world.BedOf(4);
    int took = 0;
    bed.TookBed.Subscribe([&](Survivalist&) { ++took; }).Forget();
    // Both are made far from the bed, as CreateSurvivalist runs a frame of its own and a would
    // otherwise lie down before b existed. They are then moved with no frame in between, so their
    // contacts fall into the same step.
    Survivalist& a = world.CreateSurvivalist({-50, -50}, false);
    Survivalist& b = world.CreateSurvivalist({-52, -50}, false);
    a.transform().SetPosition(Vector3{bed.transform().Position().XY(), 0});
    b.transform().SetPosition(Vector3{bed.transform().Position().XY(), 0});
    world.Frames(2);
    EXPECT_EQ(took, 1);
    EXPECT_EQ(bed.GetSurvivalist(), &a) << "the earlier-made body is told first";
}

TEST(Beds, AWreckedBedKillsItsSleeperWrecksTheDoorAndLeavesTheNight) {
    HouseWorld world;
    Survivalist& sleeper = world.SleeperIn(5);
    Bed& bed = world.BedOf(5);
    Ref<Door> door(world.DoorOf(5));
    int doorWrecked = 0;
    door->Wrecked.Subscribe([&] { ++doorWrecked; }).Forget();
    Boss& boss = world.CreateBoss(world.DoorApproach(1));
    // An intact bed already stands at 0 health, so the size of the hit does not matter.
    ASSERT_EQ(bed.CurrentHp.Value(), 0) << "a bed falls to its first hit";
    bed.TakeDamage(boss);
    // Checked before a frame runs, because the whole chain happens inside TakeDamage; the objects
    // themselves go in the next frame.
    EXPECT_TRUE(sleeper.IsKilled.Value());
    EXPECT_EQ(doorWrecked, 1);
    // EndLose follows the removal of the room because the sleeper is the player's.
    EXPECT_EQ(world.Core().Calls, (std::vector<std::string>{"RemoveRoom 5", "EndLose"}));
    world.Frames(1);
    EXPECT_FALSE(door);
    EXPECT_FALSE(world.RoomNumber(5).Bed);
}

TEST(Beds, ABedWhoseDoorIsGoneLeavesItAtThat) {
    HouseWorld world;
    world.SleeperIn(6, false);
    world.DoorOf(6).Wreck();
    world.Frames(1);
    // The door's object must be gone, not merely wrecked, so that the bed breaks with no door left
    // to find.
    ASSERT_FALSE(world.RoomNumber(6).Door);
    Boss& boss = world.CreateBoss(world.DoorApproach(1));
    world.BedOf(6).TakeDamage(boss);
    world.Frames(1);
    EXPECT_FALSE(world.RoomNumber(6).Bed);
    EXPECT_EQ(world.Core().Calls, std::vector<std::string>{"RemoveRoom 6"}) << "an agent's bed: no EndLose";
}

// ---- tile taps

class TileTaps : public ::testing::Test {
protected:
    HouseWorld world;

    // Moves the camera over the component but keeps the camera's own depth, so the tapped point is
    // in view.
    void Look(const Component& c) {
        Camera* camera = Camera::Main();
        camera->transform().SetPosition(
            Vector3{c.transform().Position().XY(), camera->transform().Position().z});
    }
    // Plays a press and a release through the event system, each followed by two frames so that it
    // is handled before the next. The screen point is worked out after Look, since it depends on
    // where the camera stands. drag shifts only the release, in screen units.
    void Tap(const Component& c, Vector2 drag = {}) {
        Look(c);
        const Vector2 at = Camera::Main()->WorldToScreen(c.transform().Position());
        EventSystem& events = EventSystem::Current();
        events.QueuePointerDown(at);
        world.Frames(2);
        events.QueuePointerUp(at + drag);
        world.Frames(2);
    }
    // Counts the windows found in the scene, so a count that stays at 1 means no second one was
    // opened.
    int CreateWindows() const {
        return static_cast<int>(GameObject::FindObjectsOfType<WindowCreateBuilding>().size());
    }
};

TEST_F(TileTaps, AFreeTileOfThePlayersRoomOpensTheCreateWindow) {
    world.SleeperIn(1);
    // A release 11 away from the press is a drag and one 10 away is still a tap, so the limit lies
    // between the two.
    Tap(world.TileOf(1, 0), {11, 0});
    EXPECT_EQ(CreateWindows(), 0) << "a drag builds nothing";
    Tap(world.TileOf(1, 0), {0, 10});
    EXPECT_EQ(CreateWindows(), 1);
    Tap(world.TileOf(1, 1));
    EXPECT_EQ(CreateWindows(), 1) << "the open window blocks the world";
}

TEST_F(TileTaps, NothingOpensOnAnotherRoomATakenTileOrBeforeTheBed) {
    Tap(world.TileOf(1, 0));
    EXPECT_EQ(CreateWindows(), 0) << "no sleeper yet";
    world.SleeperIn(2, false);
    Tap(world.TileOf(2, 0));
    EXPECT_EQ(CreateWindows(), 0) << "an agent's room";
    world.SleeperIn(1);
    // Room 1 is the player's by now, so the taken mark is what is left to keep the window shut.
    world.TileOf(1, 0).IsAvailableBuild = false;
    Tap(world.TileOf(1, 0));
    EXPECT_EQ(CreateWindows(), 0) << "a taken tile";
}

}  // namespace
}  // namespace nk
