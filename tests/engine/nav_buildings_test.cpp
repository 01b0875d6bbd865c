#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildOperation.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshRebuild.h"
#include "engine/nav/NavMeshSurface.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

constexpr float kTile = 1, kRadius = 0.3f, kCell = 0.1f;
const Vector2 kFromBelow{10, 2}, kToAbove{10, 8};

// A corridor (y 0.4 to 5) under a room (y 5.4 to 13.6), split by a wall with two gaps, at x 9 to
// 11 and 20 to 22. Building tiles, each an obstacle area of the surface and an object of its own
// as the game makes them: one filling the first gap (a building there closes it), two side by
// side in the corridor (0.1 apart), and five by five in the room.
class NavBuildings : public ::testing::Test {
protected:
    static constexpr size_t kGapTile = 0, kLeftTile = 1, kRightTile = 2, kFirstRoomTile = 3;

    NavBuildings() {
        house = GameObject::Create("House");
        surface = &house->AddComponent<NavMeshSurface>();
        surface->AddFloor({0, 0, 30, 14});
        surface->SetWalls({{0, 0, 30, 0.4f},
                           {0, 13.6f, 30, 0.4f},
                           {0, 0, 0.4f, 14},
                           {29.6f, 0, 0.4f, 14},
                           {0, 5, 9, 0.4f},
                           {11, 5, 9, 0.4f},
                           {22, 5, 8, 0.4f}});
        AddTile({10, 5.2f});
        AddTile({4, 2.5f});
        AddTile({5.1f, 2.5f});
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i)
                AddTile({3 + 1.1f * static_cast<float>(i), 7 + 1.1f * static_cast<float>(j)});
        EXPECT_TRUE(surface->BuildNavMesh());
    }

    void AddTile(Vector2 at) {
        surface->AddObstacleArea(Rect2D::FromCenter(at, {kTile, kTile}));
        auto& tile = house->AddChild(Str("Tile_", tiles.size() + 1));
        tile.transform().SetPosition(at);
        tiles.push_back(&tile);
    }

    Vector2 TileAt(size_t tile) const { return tiles[tile]->transform().Position().XY(); }
    size_t RoomTile(int i, int j) const { return kFirstRoomTile + static_cast<size_t>(j * 5 + i); }

    // A building as the game places one: the tile's child, 2 nearer the camera, with a box
    // obstacle of the tile's size.
    NavMeshObstacle& Place(size_t tile, Vector2 size = {kTile, kTile}) {
        auto& building = tiles[tile]->AddChild("Building");
        building.transform().SetLocalPosition(Vector3{0, 0, -2});
        return NavMeshObstacle::AddBox(building, size);
    }

    // Asks for the update as the game does and lets it run.
    void Update() {
        ++updates;
        NavMeshRebuild::NavMeshUpdate();
        game.Frames(1);
    }

    NavMeshAgent& MakeAgent(Vector2 at, float speed = 3) {
        auto* go = GameObject::Create("Agent");
        go->transform().SetPosition(at);
        auto& agent = go->AddComponent<NavMeshAgent>();
        agent.SetSpeed(speed);
        return agent;
    }

    void Walk(NavMeshAgent& agent, double limit, const std::function<void()>& each = {}) {
        for (double t = 0; t < limit && !agent.HasArrived(); t += 0.02) {
            game.Frames(1);
            if (each) each();
        }
    }

    bool Open(Vector2 point, float within = 0.05f) const {
        return surface->SamplePosition(point, within).has_value();
    }

    static Vector2 At(const NavMeshAgent& agent) { return agent.transform().Position().XY(); }
    // How far a point is from a tile's square (0 inside it).
    float FromTile(Vector2 p, size_t tile) const {
        Vector2 c = TileAt(tile);
        float dx = std::max(0.0f, std::fabs(p.x - c.x) - kTile / 2);
        float dy = std::max(0.0f, std::fabs(p.y - c.y) - kTile / 2);
        return std::sqrt(dx * dx + dy * dy);
    }

    GameHarness game;
    GameObject* house = nullptr;
    NavMeshSurface* surface = nullptr;
    std::vector<GameObject*> tiles;
    int updates = 0;
};

// However a building comes onto its tile or leaves it, only the tile's polygons switch.
TEST_F(NavBuildings, ABuildingClosesItsTileWithoutARebuildAndLeavingReopensIt) {
    struct Case {
        const char* name;
        std::function<void()> before, place, remove;
    };
    Ref<NavMeshObstacle> building;
    const Case cases[] = {
        {"placed and destroyed",
         {},
         [&] { building = &Place(kGapTile); },
         [&] { Destroy(&building->gameObject()); }},
        {"enabled and disabled",
         [&] {
             building = &Place(kGapTile);
             building->SetEnabled(false);
         },
         [&] { building->SetEnabled(true); }, [&] { building->SetEnabled(false); }},
        {"its object shown and hidden",
         [&] {
             building->gameObject().SetActive(false);
             building->SetEnabled(true);
         },
         [&] { building->gameObject().SetActive(true); }, [&] { building->gameObject().SetActive(false); }},
        {"a round one", [&] { Destroy(&building->gameObject()); },
         [&] {
             building = &tiles[kGapTile]->AddChild("Round").AddComponent<NavMeshObstacle>();
             building->SetShape(NavMeshObstacle::Shape::Circle);
             building->SetRadius(0.45f);
         },
         [&] { Destroy(&building->gameObject()); }},
        {"moved in from another tile and out again", [&] { building = &Place(kLeftTile); },
         [&] { building->transform().SetPosition(TileAt(kGapTile)); },
         [&] { building->transform().SetPosition(TileAt(kLeftTile)); }},
    };
    const NavMeshData* data = surface->Data();
    ASSERT_EQ(data->ObstacleAreaCount(), tiles.size());
    for (size_t k = 0; k < tiles.size(); ++k) EXPECT_FALSE(data->ObstacleAreaPolygons(k).empty()) << k;
    int notified = 0;
    auto sub = NavMeshRebuild::UpdatedMesh.Subscribe([&] { ++notified; });
    const float open = surface->CalculatePath(kFromBelow, kToAbove).Length();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) {
            c.before();
            Update();
        }
        int version = surface->Version();
        ASSERT_FALSE(data->IsObstacleAreaClosed(kGapTile));

        c.place();
        Update();
        EXPECT_EQ(surface->Data(), data) << "the same mesh";
        EXPECT_EQ(surface->Rebuilds(), 1);
        EXPECT_EQ(surface->Version(), version + 1);
        EXPECT_TRUE(data->IsObstacleAreaClosed(kGapTile));
        for (uint64_t polygon : data->ObstacleAreaPolygons(kGapTile)) EXPECT_FALSE(data->IsOpen(polygon));
        EXPECT_FALSE(Open(TileAt(kGapTile), 0.5f)) << "nothing on the tile";
        NavMeshPath around = surface->CalculatePath(kFromBelow, kToAbove);
        EXPECT_EQ(around.status, NavMeshPathStatus::Complete);
        EXPECT_GT(around.Length(), open + 10) << "round by the other gap";

        c.remove();
        Update();
        EXPECT_EQ(surface->Rebuilds(), 1);
        EXPECT_EQ(surface->Version(), version + 2);
        EXPECT_FALSE(data->IsObstacleAreaClosed(kGapTile));
        EXPECT_NEAR(surface->CalculatePath(kFromBelow, kToAbove).Length(), open, 1e-4f);
    }
    game.Advance(0.5);
    EXPECT_EQ(notified, updates) << "every update notified once, 0.3 s after";
}

// A closed tile leaves out what carving its building would: the same paths, but for the corners
// of the tile's square, grown square (at most 0.3 * (sqrt 2 - 1) longer round each), and the
// ground within the agents' radius of the building closed, even where it is another tile's and
// open.
TEST_F(NavBuildings, AClosedTileBlocksLikeTheCarvedBuilding) {
    Place(kGapTile);
    Place(kLeftTile);
    Place(RoomTile(2, 0));
    Update();
    ASSERT_EQ(surface->Rebuilds(), 1);
    const std::vector<std::pair<Vector2, Vector2>> trips = {{kFromBelow, kToAbove},
                                                            {{4, 1}, {4, 4}},
                                                            {{2, 2.5f}, TileAt(kLeftTile)},
                                                            {{5.2f, 5.8f}, {5.2f, 8}},
                                                            {{1, 1}, TileAt(kRightTile)}};
    std::vector<NavMeshPath> switched;
    for (auto [from, to] : trips) switched.push_back(surface->CalculatePath(from, to));
    const float gap = TileAt(kRightTile).x - TileAt(kLeftTile).x - kTile;  // 0.1
    const Vector2 byTheLeftBuilding = TileAt(kLeftTile) + Vector2{kTile / 2 + gap + 0.05f, 0};
    EXPECT_FALSE(Open(byTheLeftBuilding)) << "on the right tile, within the radius of the left building";
    EXPECT_TRUE(Open(TileAt(kRightTile)));

    surface->SetObstacleAreas({});
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_EQ(surface->Data()->ObstacleAreaCount(), 0u);
    EXPECT_FALSE(Open(byTheLeftBuilding));
    for (size_t i = 0; i < trips.size(); ++i) {
        SCOPED_TRACE(i);
        NavMeshPath carved = surface->CalculatePath(trips[i].first, trips[i].second);
        ASSERT_EQ(switched[i].status, carved.status);
        ASSERT_FALSE(carved.corners.empty());
        EXPECT_LT(Vector2::Distance(switched[i].corners.back(), carved.corners.back()), 0.2f);
        EXPECT_GT(switched[i].Length(), carved.Length() - 2 * kCell);
        EXPECT_LT(switched[i].Length(), carved.Length() + 2 * kRadius * (std::sqrt(2.0f) - 1) + kCell);
    }
}

// An obstacle that no obstacle area holds changes the mesh itself; so does a change of the
// areas. A building standing on a tile meanwhile stays closed in the new mesh.
TEST_F(NavBuildings, AnObstacleNoTileHoldsRebuilds) {
    struct Case {
        const char* name;
        std::function<void()> change;
        Vector2 blocked;  // closed after the change
    };
    const Vector2 corridor{15, 2};
    const Case cases[] = {
        {"in the corridor",
         [&] {
             auto& spot = house->AddChild("Spot");
             spot.transform().SetPosition(corridor);
             NavMeshObstacle::AddBox(spot, {kTile, kTile});
         },
         corridor},
        {"bigger than its tile",
         [&] {
             Place(RoomTile(4, 4), {1.3f, 1.3f});
         },
         TileAt(RoomTile(4, 4))},
        {"across two tiles",
         [&] {
             auto& obstacle = Place(kRightTile);
             obstacle.transform().SetLocalPosition(Vector3{-0.55f, 0, -2});
         },
         TileAt(kLeftTile) + Vector2{0.55f, 0}},
        {"a tile added",
         [&] {
             surface->AddObstacleArea({25, 1, 1, 1});
         },
         TileAt(kGapTile)},
    };
    Place(kGapTile);
    Update();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int rebuilds = surface->Rebuilds();
        const NavMeshData* before = surface->Data();
        c.change();
        auto op = surface->UpdateNavMesh();
        game.Frames(1);
        EXPECT_TRUE(op->Succeeded());
        EXPECT_EQ(surface->Rebuilds(), rebuilds + 1);
        EXPECT_NE(surface->Data(), before);
        EXPECT_FALSE(Open(c.blocked, 0.2f));
        EXPECT_TRUE(surface->Data()->IsObstacleAreaClosed(kGapTile)) << "the standing building";
        EXPECT_FALSE(Open(TileAt(kGapTile), 0.5f));
    }
}

TEST_F(NavBuildings, AnAgentWhosePathCrossesATileGoesRoundTheBuildingPlacedThere) {
    auto& agent = MakeAgent(kFromBelow);
    ASSERT_TRUE(agent.SetDestination(kToAbove));
    float direct = agent.RemainingDistance();
    for (int i = 0; i < 500 && At(agent).y < 3.5f; ++i) game.Frames(1);
    ASSERT_GE(At(agent).y, 3.5f);

    Place(kGapTile);
    Update();
    EXPECT_EQ(surface->Rebuilds(), 1);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete) << "planned again at the switch";
    EXPECT_GT(agent.RemainingDistance(), direct + 10);
    float nearest = 100;
    Walk(agent, 20, [&] { nearest = std::min(nearest, FromTile(At(agent), kGapTile)); });
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_LT(Vector2::Distance(At(agent), kToAbove), 0.01f);
    EXPECT_GT(nearest, kRadius - kCell) << "kept its radius from the building";
}

// Its destination on the built tile, nearer the corridor: it waits in front of the building,
// and walks onto the tile once the building is gone.
TEST_F(NavBuildings, AnAgentHeldBackByABuildingWalksOnWhenItIsRemoved) {
    Ref<NavMeshObstacle> building = &Place(kGapTile);
    Update();
    auto& agent = MakeAgent(kFromBelow);
    const Vector2 onTheTile = TileAt(kGapTile) - Vector2{0, 0.3f};
    ASSERT_TRUE(agent.SetDestination(onTheTile));
    Walk(agent, 10);
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_NEAR(At(agent).y, onTheTile.y - 0.2f - kRadius, kCell) << "in front of the building";
    EXPECT_NEAR(At(agent).x, onTheTile.x, kCell);

    Destroy(&building->gameObject());
    Update();
    EXPECT_FALSE(agent.HasArrived()) << "planned again by itself";
    Walk(agent, 10);
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_LT(Vector2::Distance(At(agent), onTheTile), 0.01f);
}

// Nobody is left inside a closed tile: put out at the nearest open point, however deep in a
// block of buildings it stood, and on its way again from there.
TEST_F(NavBuildings, AnAgentOnATileWhenABuildingIsPlacedIsPutOutOfIt) {
    struct Case {
        const char* name;
        size_t tile;
        bool wholeBlock;    // every room tile built on
        bool arrivesAfter;  // enabled only after the buildings were placed
    };
    const Case cases[] = {
        {"one tile", kLeftTile, false, false},
        {"the middle of a block", RoomTile(2, 2), true, false},
        {"enabled in the middle of a block", RoomTile(2, 2), true, true},
    };
    const Vector2 target{15, 10};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> buildings;
        auto& agent = MakeAgent(TileAt(c.tile));
        if (c.arrivesAfter) agent.SetEnabled(false);
        game.Frames(1);
        if (c.wholeBlock) {
            for (int k = 0; k < 25; ++k)
                buildings.push_back(&Place(kFirstRoomTile + static_cast<size_t>(k)).gameObject());
        } else {
            buildings.push_back(&Place(c.tile).gameObject());
        }
        Update();
        if (c.arrivesAfter) {
            agent.SetEnabled(true);
            game.Frames(1);
        }
        EXPECT_EQ(surface->Rebuilds(), 1);
        EXPECT_TRUE(agent.IsOnNavMesh());
        EXPECT_TRUE(Open(At(agent), 0.01f)) << "on open ground";
        EXPECT_GT(FromTile(At(agent), c.tile), kRadius - kCell);
        ASSERT_TRUE(agent.SetDestination(target));
        EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
        Walk(agent, 20);
        EXPECT_LT(Vector2::Distance(At(agent), target), 0.01f);
        Destroy(&agent.gameObject());
        for (auto* building : buildings) Destroy(building);
        Update();
    }
}

// Deeper in a closed area than an agent is ever looked for around itself: still put out, at the
// nearest open point, whether it stood there at the closing or is enabled there afterwards.
TEST(NavBuildingsFar, AnAgentDeepInABigBuildingIsPutOutOfIt) {
    GameHarness game;
    auto* house = GameObject::Create("House");
    auto& surface = house->AddComponent<NavMeshSurface>();
    surface.AddFloor({0, 0, 20, 20});
    surface.AddObstacleArea({4, 4, 12, 12});
    ASSERT_TRUE(surface.BuildNavMesh());
    auto agentAt = [](Vector2 at) -> NavMeshAgent& {
        auto* go = GameObject::Create("Agent");
        go->transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    };
    NavMeshAgent& standing = agentAt({10, 10});
    NavMeshAgent& later = agentAt({9, 11});
    later.SetEnabled(false);
    game.Frames(1);
    ASSERT_TRUE(standing.IsOnNavMesh());

    auto& building = house->AddChild("Hall");
    building.transform().SetPosition(Vector2{10, 10});
    NavMeshObstacle::AddBox(building, {12, 12});
    NavMeshRebuild::NavMeshUpdate();
    game.Frames(1);
    later.SetEnabled(true);
    game.Frames(1);
    EXPECT_EQ(surface.Rebuilds(), 1);
    for (NavMeshAgent* agent : {&standing, &later}) {
        Vector2 at = agent->transform().Position().XY();
        EXPECT_TRUE(agent->IsOnNavMesh());
        EXPECT_TRUE(surface.SamplePosition(at, 0.01f).has_value()) << "on open ground";
        EXPECT_NEAR(std::max(std::fabs(at.x - 10), std::fabs(at.y - 10)), 6 + kRadius, kCell);
        ASSERT_TRUE(agent->SetDestination(Vector2{1, 1}));
    }
    game.Advance(10);
    for (NavMeshAgent* agent : {&standing, &later})
        EXPECT_LT(Vector2::Distance(agent->transform().Position().XY(), {1, 1}), 0.01f);
}

// Each engine's buildings switch its own mesh: the other's surface and agents are left alone.
TEST(NavBuildingEngines, EachEngineSwitchesOnlyItsOwnTiles) {
    struct World {
        NavMeshSurface* surface;
        GameObject* tile;
        NavMeshAgent* agent;
    };
    auto makeWorld = [] {
        auto* go = GameObject::Create("Floor");
        auto& surface = go->AddComponent<NavMeshSurface>();
        surface.AddFloor({0, 0, 10, 4});
        surface.AddObstacleArea({4.5f, 0, 1, 4});  // across the floor
        EXPECT_TRUE(surface.BuildNavMesh());
        auto& tile = go->AddChild("Tile");
        tile.transform().SetPosition(Vector2{5, 2});
        auto* walker = GameObject::Create("Walker");
        walker->transform().SetPosition(Vector2{1, 2});
        auto& agent = walker->AddComponent<NavMeshAgent>();
        agent.SetSpeed(2);
        agent.SetDestination(Vector2{9, 2});
        return World{&surface, &tile, &agent};
    };
    auto build = [](World& world) {
        NavMeshObstacle::AddBox(world.tile->AddChild("Building"), {1, 4});
        NavMeshRebuild::NavMeshUpdate();
    };
    GameHarness first;
    World a = makeWorld();
    int versionA = a.surface->Version();
    {
        GameHarness second;
        World b = makeWorld();
        build(b);
        second.Frames(1);
        EXPECT_TRUE(b.surface->Data()->IsObstacleAreaClosed(0));
        EXPECT_EQ(b.surface->Rebuilds(), 1);
        EXPECT_EQ(b.agent->PathStatus(), NavMeshPathStatus::Partial);
        EXPECT_FALSE(a.surface->Data()->IsObstacleAreaClosed(0));
        EXPECT_EQ(a.surface->Version(), versionA);
        EXPECT_EQ(a.agent->PathStatus(), NavMeshPathStatus::Complete);
    }
    first.Frames(1);
    EXPECT_EQ(a.surface->Version(), versionA);
    build(a);
    first.Frames(1);
    EXPECT_TRUE(a.surface->Data()->IsObstacleAreaClosed(0));
    EXPECT_EQ(a.surface->Rebuilds(), 1);
    EXPECT_EQ(a.agent->PathStatus(), NavMeshPathStatus::Partial);
}

}  // namespace
}  // namespace nk
