#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshRebuild.h"
#include "engine/nav/NavMeshSurface.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// Two halves of a floor parted by a wall along y 5 to 5.4 with no gap, and a building's area
// pressed against the wall's upper side: closed, it covers the floor up to the wall's margin.
// An agent standing there when it closes is 1.1 from the open floor under the wall, but that
// is another room; its way out is sideways, 2.3 away, on its own side.
TEST(NavWayOut, AnAgentInAClosingAreaByAWallIsPutOutOnItsOwnSide) {
    struct Case {
        const char* name;
        bool enabledAfter;  // enabled there only once the area is closed
    };
    const Case cases[] = {{"standing there at the closing", false}, {"enabled there afterwards", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        auto* house = GameObject::Create("House");
        auto& surface = house->AddComponent<NavMeshSurface>();
        surface.AddFloor({0, 0, 20, 12});
        surface.AddWall({0, 5, 20, 0.4f});
        surface.AddObstacleArea({8, 5.6f, 4, 3});
        ASSERT_TRUE(surface.BuildNavMesh());

        auto* go = GameObject::Create("Agent");
        go->transform().SetPosition(Vector2{10, 5.8f});
        auto& agent = go->AddComponent<NavMeshAgent>();
        if (c.enabledAfter) agent.SetEnabled(false);
        game.Frames(1);

        auto& building = house->AddChild("Building");
        building.transform().SetPosition(Vector2{10, 7.1f});
        NavMeshObstacle::AddBox(building, {4, 3});
        NavMeshRebuild::NavMeshUpdate();
        game.Frames(1);
        if (c.enabledAfter) {
            agent.SetEnabled(true);
            game.Frames(1);
        }
        ASSERT_EQ(surface.Rebuilds(), 1) << "the area switched, not rebuilt";

        const Vector2 at = go->transform().Position().XY();
        EXPECT_TRUE(agent.IsOnNavMesh());
        EXPECT_TRUE(surface.SamplePosition(at, 0.01f).has_value()) << "on open ground";
        EXPECT_GT(at.y, 5.4f) << "still above the wall";
        EXPECT_NEAR(std::min(std::fabs(at.x - 7.7f), std::fabs(at.x - 12.3f)), 0, 0.2f) << "beside the area";
        ASSERT_TRUE(agent.SetDestination(Vector2{10, 11}));
        EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete) << "the upper half is reachable";
    }
}

}  // namespace
}  // namespace nk
