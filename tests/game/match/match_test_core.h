#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/GameLevelData.h"
#include "game/match/IGameCoreService.h"

namespace nk {

class Bed;
class Door;
class Room;
class SpawnerBoss;
class Survivalist;

// The match core for tests: it answers by the match core's rules over lists the world or the
// test fills, so an empty list gives the core's "nothing" (no free bed, no door to go for, no
// spawner, no wandering survivalist). Starting and ending nights does nothing.
class MatchTestCore final : public IGameCoreService {
public:
    // The night's record handed out as the current one.
    GameLevelData LevelData;
    // The night's rooms, in the layout's order; a room whose bed is wrecked leaves the list.
    std::vector<Ref<Room>> Rooms;
    // The current survivalists; a killed one leaves the list.
    std::vector<Ref<Survivalist>> Survivalists;
    std::vector<Ref<SpawnerBoss>> Spawners;
    // The doors a boss may go for: the closed ones among them are drawn from.
    std::vector<Ref<Door>> ClosedDoors;
    // "RemoveRoom <number>", "EndLose" and "UnregisterSurvivalist" (of a listed one), in order.
    std::vector<std::string> Calls;
    int NavMeshUpdates = 0;
    // The played side.
    TypeCharacter Side = TypeCharacter::Survivalist;

    void StartSurvivalistGameCore(SurvivalistType) override {}
    void UpdateNavMesh() override;
    void SetPlayerOnFirstBed() override {}
    // The first listed survivalist the player steers.
    Survivalist* GetMineSurvivalist() override;
    std::vector<Bed*> GetNotBusyBeds() override;
    Door* GetRandomClosedDoor() override;
    SpawnerBoss* GetRandomSpawner() override;
    Bed* GetBedByNumber(int numberRoom) override;
    void EndLose() override { Calls.push_back("EndLose"); }
    void InstAgentBosses() override {}
    void RemoveRoom(Room& room) override;
    void UnregisterSurvivalist(Survivalist& survivalist) override;
    bool IsExistsWanderingSurvivalist() override { return GetWanderingSurvivalist() != nullptr; }
    Survivalist* GetWanderingSurvivalist() override;
    void StartBossGameCore(TypeBoss) override {}
    TypeCharacter CurrentTypeGameCore() const override { return Side; }
    void StopGameCore() override {}
    void StartLevelSurvivalist() override {}
    void CollectFlyingGift(const FlyingGiftData&) override {}
    void WinLevelSurvivalist() override {}
    void StartGame() override {}
    GameLevelData GetCurrentGameLevelData() override { return LevelData; }
    SpawnerBoss* GetClosestSpawner(Vector2 selfGlobalPos) override;
    void ShowFxMiningCoins(Vector3) override {}
};

}  // namespace nk
