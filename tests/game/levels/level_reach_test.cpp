/*
 * Walks survivors and bosses through three built houses to show that the night can be played in
 * them. With the doors open, each bed must be a complete and short path from the survivors' spawn,
 * and a real agent must arrive on time and touch the bed and the room's colliders. With the doors
 * closed, the same mesh queries must stop short of the beds, while a boss still gets to touch each
 * door's trigger.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/match/HouseBuilder.h"
#include "game/match/LevelLayout.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// A survivalist walks 3 units a second and the bosses come at 10 s: every bed must be at most
// 21 units of walking from the survivors' spawn.
constexpr float kMaxBedPath = 21;
constexpr float kSurvivorSpeed = 3;

const char* const kHouses[] = {"levels/cottage.json", "levels/manor.json", "levels/mansion.json"};

class HouseReach : public ::testing::TestWithParam<const char*> {
protected:
    HouseReach() : layout(LevelLayout::Load(GetParam())), house(HouseBuilder::Build(layout)) {}

    void SetDoorsClosed(bool closed) {
        // The mesh is built once after the loop, so the paths asked for next see all the doors in
        // their new state.
        for (auto& room : house.rooms) room.doorObstacle->SetEnabled(closed);
        ASSERT_TRUE(house.surface->BuildNavMesh());
    }

    // Creates an agent whose circle is used for the touch checks. The speed is a survivor's, so a
    // boss must be given its own afterwards, and the caller destroys the object.
    NavMeshAgent& Walker(const std::string& name, Vector2 at, float radius) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<CircleCollider2D>(radius);
        auto& agent = go->AddComponent<NavMeshAgent>();
        agent.SetSpeed(kSurvivorSpeed);
        return agent;
    }

    GameHarness game;
    LevelLayout layout;
    HouseObjects house;
};

TEST_P(HouseReach, TheHouseHasWhatTheNightLooksFor) {
    EXPECT_EQ(GameObject::FindWithTag("RespawnSurvivalist"), house.respawnSurvivalist.Get());
    EXPECT_EQ(GameObject::FindWithTag("RespawnBoss"), house.respawnBoss.Get());
    EXPECT_EQ(house.rooms.size(), layout.Rooms().size());
    EXPECT_GE(house.spawners.size(), 1u);
    EXPECT_TRUE(house.surface->HasMesh());
    for (auto& room : house.rooms) {
        EXPECT_FALSE(room.doorObstacle->Enabled()) << "doors start open";
        EXPECT_GE(room.tiles.size(), 8u);
        const LevelLayout::Room& data = *layout.FindRoom(room.number);
        Shape2D trigger = room.door->GetComponent<BoxCollider2D>()->WorldShape();
        // Compared with a small tolerance, because the built trigger's place is worked out in
        // floats from the transform and the shape.
        EXPECT_NEAR(trigger.Center().x, data.door.trigger.Center().x, 1e-4);
        EXPECT_NEAR(trigger.Center().y, data.door.trigger.Center().y, 1e-4);
        EXPECT_NEAR(room.frontPoint->transform().Position().y, data.door.front.y, 1e-4);
    }
}

TEST_P(HouseReach, WithEveryDoorOpenEveryBedIsAShortWalkFromTheSurvivorSpawn) {
    for (const auto& room : layout.Rooms()) {
        SCOPED_TRACE(room.number);
        NavMeshPath path = house.surface->CalculatePath(layout.RespawnSurvivalist(), room.bed.position);
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
        EXPECT_LE(path.Length(), kMaxBedPath);
    }
}

TEST_P(HouseReach, ASurvivorWalkingToABedEntersTheRoomAndTouchesTheBed) {
    for (auto& room : house.rooms) {
        SCOPED_TRACE(room.number);
        auto& agent = Walker("Survivalist", layout.RespawnSurvivalist(), 0.3f);
        auto& body = *agent.gameObject().GetComponent<CircleCollider2D>();
        agent.SetDestination(room.bed->transform().Position());
        // Read before the first frame moves the agent, so it is the length of the whole path and
        // can be turned into an expected time.
        float length = agent.RemainingDistance();
        double seconds = 0;
        // Each frame counts as 0.02 s. The limit of 10 s ends the loop for an agent that never
        // arrives, and the checks below then fail.
        while (!agent.HasArrived() && seconds < 10) {
            game.Frames(1);
            seconds += 0.02;
        }
        game.Frames(1);
        // 21 units at 3 a second allow 7 s.
        EXPECT_LE(seconds, kMaxBedPath / kSurvivorSpeed);
        // Shows that the agent keeps its speed along the way: a path of 15 units must take 5 s,
        // give or take two and a half frames.
        EXPECT_NEAR(seconds, length / kSurvivorSpeed, 0.05);
        EXPECT_TRUE(body.IsTouching(*room.bed->GetComponent<BoxCollider2D>()));
        EXPECT_TRUE(body.IsTouching(*room.roomCollider));
        EXPECT_TRUE(body.IsTouching(*room.intoRoom->GetComponent<BoxCollider2D>()));
        Destroy(&agent.gameObject());
        // Lets the destruction go through before the next walker starts from the same spawn.
        game.Frames(1);
    }
}

TEST_P(HouseReach, WithEveryDoorClosedABossReachesEveryDoorsTriggerAndNoBed) {
    SetDoorsClosed(true);
    for (auto& room : house.rooms) {
        SCOPED_TRACE(room.number);
        const LevelLayout::Room& data = *layout.FindRoom(room.number);
        // Partial means that a path was found but ends short of the bed, as it must with the door
        // shut.
        EXPECT_EQ(house.surface->CalculatePath(layout.RespawnBoss(), data.bed.position).status,
                  NavMeshPathStatus::Partial);
        // A boss sets its destination to the door itself, inside the obstacle.
        auto& boss = Walker("Boss", layout.RespawnBoss(), 0.35f);
        boss.SetSpeed(6);
        boss.SetDestination(room.door->transform().Position());
        // At most 500 frames, or 10 s, in which a boss at speed 6 covers up to 60 units.
        for (int i = 0; i < 500 && !boss.HasArrived(); ++i) game.Frames(1);
        game.Frames(1);
        EXPECT_TRUE(boss.gameObject().GetComponent<CircleCollider2D>()->IsTouching(
            *room.door->GetComponent<BoxCollider2D>()));
        EXPECT_FALSE(boss.gameObject().GetComponent<CircleCollider2D>()->IsTouching(*room.roomCollider));
        Destroy(&boss.gameObject());
        game.Frames(1);
        // A survivor pushed out of a busy room stands at the front point and can walk away.
        EXPECT_EQ(house.surface->CalculatePath(data.door.front, layout.RespawnSurvivalist()).status,
                  NavMeshPathStatus::Complete);
    }
}

// Gives each run a readable name, as gtest accepts no slashes or dots there. The 7 skips "levels/"
// and the 12 is that plus the 5 of ".json", so "levels/cottage.json", 19 characters long, gives
// substr(7, 7), "cottage".
INSTANTIATE_TEST_SUITE_P(Houses, HouseReach, ::testing::ValuesIn(kHouses), [](const auto& info) {
    std::string name = info.param;
    return name.substr(7, name.size() - 12);
});

}  // namespace
}  // namespace nk
