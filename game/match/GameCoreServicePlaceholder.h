/*
 * Answers the calls of IGameCoreService without state or effect: actions return at once, and
 * lookups give null, an empty list or a default value, so callers must be ready for a null
 * pointer.
 */
#pragma once
#include "game/match/IGameCoreService.h"

namespace nk {

// Stands in until the service is bound; no night runs.
class GameCoreServicePlaceholder final : public IGameCoreService {
public:
    void StartSurvivalistGameCore(SurvivalistType) override {}
    void UpdateNavMesh() override {}
    void SetPlayerOnFirstBed() override {}
    Survivalist* GetMineSurvivalist() override { return nullptr; }
    std::vector<Bed*> GetNotBusyBeds() override { return {}; }
    Door* GetRandomClosedDoor() override { return nullptr; }
    SpawnerBoss* GetRandomSpawner() override { return nullptr; }
    Bed* GetBedByNumber(int) override { return nullptr; }
    void EndLose() override {}
    void InstAgentBosses() override {}
    void RemoveRoom(Room&) override {}
    void UnregisterSurvivalist(Survivalist&) override {}
    // Agrees with the null from GetWanderingSurvivalist: a caller that asks here first never goes
    // on to use that pointer.
    bool IsExistsWanderingSurvivalist() override { return false; }
    Survivalist* GetWanderingSurvivalist() override { return nullptr; }
    void StartBossGameCore(TypeBoss) override {}
    // The enum has to name some side, so this answer does not mean that a survivalist night is
    // running.
    TypeCharacter CurrentTypeGameCore() const override { return TypeCharacter::Survivalist; }
    void StopGameCore() override {}
    void StartLevelSurvivalist() override {}
    void CollectFlyingGift(const FlyingGiftData&) override {}
    void WinLevelSurvivalist() override {}
    void StartGame() override {}
    // A value-initialised GameLevelData, not the data of a level.
    GameLevelData GetCurrentGameLevelData() override { return {}; }
    SpawnerBoss* GetClosestSpawner(Vector2) override { return nullptr; }
    void ShowFxMiningCoins(Vector3) override {}
};

}  // namespace nk
