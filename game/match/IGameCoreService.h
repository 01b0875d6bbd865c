#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/data/GameLevelData.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"
#include "game/match/TypeCharacter.h"

namespace nk {

class Bed;
class Door;
class FlyingGiftData;
class Room;
class SpawnerBoss;
class Survivalist;

// The running night: starts it on either side, decides its end and answers the characters'
// questions about beds, doors, spawners and survivalists. Pointers returned are the level
// scene's objects, valid for the frame; keep a Ref to hold one longer.
class IGameCoreService {
public:
    virtual ~IGameCoreService() = default;

    // The debug scene's start of a survivalist night with the player as mineType.
    virtual void StartSurvivalistGameCore(SurvivalistType mineType) = 0;
    // Asks for the rebuild of the scene's navigation surface (doors call it).
    virtual void UpdateNavMesh() = 0;
    // Debug: after 1 s of game time the player's survivalist stands on the bed of room 1.
    virtual void SetPlayerOnFirstBed() = 0;
    virtual Survivalist* GetMineSurvivalist() = 0;
    // The beds nobody lies in, in room-list order.
    virtual std::vector<Bed*> GetNotBusyBeds() = 0;
    // A uniformly drawn door among the closed ones; null when none is closed.
    virtual Door* GetRandomClosedDoor() = 0;
    // A uniformly drawn boss spawner; null when the scene has none.
    virtual SpawnerBoss* GetRandomSpawner() = 0;
    // The bed of the first room with that number (null when there is none).
    virtual Bed* GetBedByNumber(int numberRoom) = 0;
    // Nothing: the loss comes with the survivalist's death.
    virtual void EndLose() = 0;
    // Debug: one computer-driven Noki at the boss spawn point.
    virtual void InstAgentBosses() = 0;
    // A room whose bed is wrecked leaves the night's list.
    virtual void RemoveRoom(Room& room) = 0;
    virtual void UnregisterSurvivalist(Survivalist& survivalist) = 0;
    // A current survivalist is not on a bed.
    virtual bool IsExistsWanderingSurvivalist() = 0;
    // The first current survivalist not on a bed, or null.
    virtual Survivalist* GetWanderingSurvivalist() = 0;
    // The debug scene's start of a boss night with the player as typeBoss.
    virtual void StartBossGameCore(TypeBoss typeBoss) = 0;
    // The played side, read live from the statistics.
    virtual TypeCharacter CurrentTypeGameCore() const = 0;
    // Ends the running night's timers and end conditions; once only.
    virtual void StopGameCore() = 0;
    virtual void StartLevelSurvivalist() = 0;
    // Credits a caught flying gift to the player's survivalist; throws std::out_of_range for an
    // unknown kind.
    virtual void CollectFlyingGift(const FlyingGiftData& data) = 0;
    virtual void WinLevelSurvivalist() = 0;
    // Starts the night of the played side (the level scene's StarterLevel calls it).
    virtual void StartGame() = 0;
    // A fresh record of the current night; on the boss side with 3 reincarnations.
    virtual GameLevelData GetCurrentGameLevelData() = 0;
    // The spawner nearest to the point; the first listed on a tie; null when there is none.
    virtual SpawnerBoss* GetClosestSpawner(Vector2 selfGlobalPos) = 0;
    // Raised with the player's boss when a boss night starts (Subscribe to add, dispose to remove).
    Event<TypeBoss> StartedNightBoss;
    // Creates the coins effect at the position; it goes 1 s later.
    virtual void ShowFxMiningCoins(Vector3 position) = 0;
};

}  // namespace nk
