/*
 * Loads the eight level scenes one by one and compares each with the LevelLayout of the same
 * number: rooms, doors, beds, tiles, triggers and spawners. It also checks the starting state,
 * such as open doors, free rooms and tiles, and the tagged objects and main camera that other code
 * looks up. The layout is the measure, so a changed house needs no new numbers here.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/world/Camera.h"
#include "game/match/Bed.h"
#include "game/match/Door.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/LevelLayout.h"
#include "game/match/Room.h"
#include "game/match/SpawnerBoss.h"
#include "game/match/TriggerIntoRoom.h"
#include "game/match/buildings/BuildingTemplates.h"
#include "support/GameApp.h"

namespace nk {
namespace {

// Each level scene is its night's house with the night's pieces on it, as the match core finds
// them; nothing has happened yet.
TEST(LevelScenes, EachHoldsItsHouseWithRoomsDoorsBedsTilesAndSpawners) {
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE(level);
        // A new app for each level keeps objects of the previous scene out of the searches, which
        // would otherwise raise the counts.
        GameApp app;
        ASSERT_TRUE(SceneRegistry::Has(Str("Level_", level)));
        app.Harness().LoadScene(Str("Level_", level));
        const LevelLayout layout = LevelLayout::ForLevel(level);
        auto rooms = GameObject::FindObjectsOfType<Room>();
        ASSERT_EQ(rooms.size(), layout.Rooms().size());
        for (Room* room : rooms) {
            // Matched by room number, because the order in which objects are found need not be the
            // layout's.
            const LevelLayout::Room* data = layout.FindRoom(room->NumberRoom);
            ASSERT_NE(data, nullptr) << room->NumberRoom;
            // These stop the test on an empty Ref, since the checks below go straight through
            // them.
            ASSERT_TRUE(room->Bed);
            ASSERT_TRUE(room->Door);
            ASSERT_TRUE(room->RoomCollider);
            EXPECT_EQ(room->TilesRoom.size(), data->tiles.size());
            EXPECT_EQ(room->Door->transform().Position().XY(), data->door.position);
            EXPECT_EQ(room->Bed->transform().Position().XY(), data->bed.position);
            EXPECT_FALSE(room->RoomBusy.Value());
            EXPECT_FALSE(room->Door->Closed);
            ASSERT_TRUE(room->Door->_obstacleCloseDoor);
            ASSERT_TRUE(room->Door->_frontPoint);
            ASSERT_TRUE(room->Door->_displayHp);
            EXPECT_EQ(room->Door->FrontPosition().XY(), data->door.front);
            EXPECT_EQ(room->Bed->CurrentHp.Value(), BuildingTemplates::HealthBed);
            for (auto& tile : room->TilesRoom) {
                ASSERT_TRUE(tile);
                EXPECT_TRUE(tile->IsAvailableBuild);
                EXPECT_TRUE(tile->LoopEmergencePlusIcon);
            }
        }
        // Each room needs one entry trigger, so their number must equal that of the rooms.
        EXPECT_EQ(GameObject::FindObjectsOfType<TriggerIntoRoom>().size(), layout.Rooms().size());
        EXPECT_EQ(GameObject::FindObjectsOfType<SpawnerBoss>().size(), layout.Spawners().size());
        EXPECT_NE(GameObject::FindWithTag("GameFactory"), nullptr);
        EXPECT_NE(GameObject::FindWithTag("RootUI"), nullptr);
        EXPECT_NE(GameObject::FindWithTag("RespawnSurvivalist"), nullptr);
        EXPECT_NE(GameObject::FindWithTag("RespawnBoss"), nullptr);
        EXPECT_NE(Camera::Main(), nullptr);
    }
}

}  // namespace
}  // namespace nk
