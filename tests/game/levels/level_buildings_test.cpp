/*
 * Checks, for three house files, that putting a box obstacle on every floor tile closes areas of
 * the navigation mesh without a rebuild. The fixture loads the layout and builds the house from
 * it; the test then places all the buildings, updates, asks for paths and samples, destroys the
 * buildings and updates again. The mesh pointer and rebuild count taken at the start are compared
 * with later values to show that the same mesh stayed in use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshRebuild.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/match/HouseBuilder.h"
#include "game/match/LevelLayout.h"
#include "game/match/buildings/BuildingTemplates.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

const char* const kHouses[] = {"levels/cottage.json", "levels/manor.json", "levels/mansion.json"};

// Buildings as the night places them: the tile's child, 2 nearer the camera, a box obstacle the
// size of the building's body.
class HouseBuildings : public ::testing::TestWithParam<const char*> {
protected:
    HouseBuildings() : layout(LevelLayout::Load(GetParam())), house(HouseBuilder::Build(layout)) {}

    GameObject& Place(GameObject& tile) {
        auto& building = tile.AddChild("Building");
        building.transform().SetLocalPosition(Vector3{0, 0, -2});
        NavMeshObstacle::AddBox(building, {BuildingTemplates::BodySize, BuildingTemplates::BodySize});
        return building;
    }

    void Update() {
        NavMeshRebuild::NavMeshUpdate();
        game.Frames(1);
    }

    // Members are constructed in the order they stand here, so the harness is up before the layout
    // is loaded and the house is built from that layout.
    GameHarness game;
    LevelLayout layout;
    HouseObjects house;
};

// Every tile built on at once: the mesh is switched, not rebuilt, and every bed is still reached
// from the survivors' spawn.
TEST_P(HouseBuildings, BuildingsOnEveryTileSwitchTheMeshAndLeaveTheBedsInReach) {
    size_t tiles = 0;
    for (const auto& room : house.rooms) tiles += room.tiles.size();
    const NavMeshData* data = house.surface->Data();
    ASSERT_EQ(house.surface->ObstacleAreas().size(), tiles);
    ASSERT_EQ(data->ObstacleAreaCount(), tiles);
    int rebuilds = house.surface->Rebuilds();

    std::vector<GameObject*> buildings;
    for (auto& room : house.rooms)
        for (auto& tile : room.tiles) buildings.push_back(&Place(*tile));
    Update();
    EXPECT_EQ(house.surface->Data(), data);
    EXPECT_EQ(house.surface->Rebuilds(), rebuilds);
    // Every tile is built on, so every area must be closed and the test needs no mapping from tile
    // to area index.
    for (size_t k = 0; k < tiles; ++k) EXPECT_TRUE(data->IsObstacleAreaClosed(k)) << k;
    for (auto& room : house.rooms) {
        SCOPED_TRACE(room.number);
        // No mesh within 0.5 of a tile's middle while built on; after removal a radius of only
        // 0.05 must find some, so the tile itself is open again.
        for (auto& tile : room.tiles)
            EXPECT_FALSE(house.surface->SamplePosition(tile->transform().Position().XY(), 0.5f).has_value());
        const Vector2 bed = layout.FindRoom(room.number)->bed.position;
        NavMeshPath path = house.surface->CalculatePath(layout.RespawnSurvivalist(), bed);
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    }

    for (auto* building : buildings) Destroy(building);
    Update();
    EXPECT_EQ(house.surface->Rebuilds(), rebuilds);
    for (size_t k = 0; k < tiles; ++k) EXPECT_FALSE(data->IsObstacleAreaClosed(k)) << k;
    for (auto& room : house.rooms)
        for (auto& tile : room.tiles)
            EXPECT_TRUE(house.surface->SamplePosition(tile->transform().Position().XY(), 0.05f).has_value());
}

INSTANTIATE_TEST_SUITE_P(Houses, HouseBuildings, ::testing::ValuesIn(kHouses));

}  // namespace
}  // namespace nk
