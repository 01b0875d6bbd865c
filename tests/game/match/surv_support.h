#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "game/match/IGameCoreService.h"
#include "game/match/Survivalist.h"
#include "support/GameHarness.h"

namespace nk {

class Bed;
class Boss;
class Door;
class FloorTileRoom;
class InputService;
class Joystick;
class NightRecord;
class Room;
class StaticDataService;
class BoostersServicePlaceholder;

// The match core as far as the characters ask it: the rooms it runs, the free beds, the
// survivalists it counts. Everything else does nothing.
class SurvTestCore final : public IGameCoreService {
public:
    std::vector<Ref<Room>> Rooms;
    std::vector<Ref<Survivalist>> Survivalists;
    // The doors GetRandomClosedDoor draws from (none unless a test puts some).
    std::vector<Ref<Door>> ClosedDoors;
    std::vector<std::string> Calls;
    int NavMeshUpdates = 0;

    void StartSurvivalistGameCore(SurvivalistType) override {}
    void UpdateNavMesh() override;
    void SetPlayerOnFirstBed() override {}
    Survivalist* GetMineSurvivalist() override;
    std::vector<Bed*> GetNotBusyBeds() override;
    Door* GetRandomClosedDoor() override;
    SpawnerBoss* GetRandomSpawner() override { return nullptr; }
    Bed* GetBedByNumber(int numberRoom) override;
    void EndLose() override { Calls.push_back("EndLose"); }
    void InstAgentBosses() override {}
    void RemoveRoom(Room& room) override;
    void UnregisterSurvivalist(Survivalist& survivalist) override;
    bool IsExistsWanderingSurvivalist() override { return GetWanderingSurvivalist() != nullptr; }
    Survivalist* GetWanderingSurvivalist() override;
    void StartBossGameCore(TypeBoss) override {}
    TypeCharacter CurrentTypeGameCore() const override { return TypeCharacter::Survivalist; }
    void StopGameCore() override {}
    void StartLevelSurvivalist() override {}
    void CollectFlyingGift(const FlyingGiftData&) override {}
    void WinLevelSurvivalist() override {}
    void StartGame() override {}
    GameLevelData GetCurrentGameLevelData() override { return {}; }
    SpawnerBoss* GetClosestSpawner(Vector2) override { return nullptr; }
    void ShowFxMiningCoins(Vector3) override {}
};

// A night's world without its match core: a house of the level (real rooms, beds, doors and
// tiles on the navigation surface), the real factory, data, boosters and input, and the test core
// above. Survivalists and bosses are made through the factory like the core makes them.
class SurvWorld {
public:
    explicit SurvWorld(int level = 2, uint64_t seed = 1, bool record = true);
    ~SurvWorld();
    SurvWorld(const SurvWorld&) = delete;
    SurvWorld& operator=(const SurvWorld&) = delete;

    Engine& GetEngine() { return _harness.GetEngine(); }
    GameHarness& Harness() { return _harness; }
    Container& GetContainer() { return *_container; }
    SurvTestCore& Core() { return *_core; }
    NightRecord& Record();
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return _container->Resolve<T>();
    }

    void Advance(double seconds) { _harness.Advance(seconds); }
    void Frames(int count) { _harness.Frames(count); }
    double Now();

    Room& RoomNumber(int number);
    Bed& BedOf(int number);
    Door& DoorOf(int number);

    // The player's survivalist at a point (the spawn point when none is given), steered by the
    // joystick the world registers.
    Survivalist& CreateMine(SurvivalistType type = SurvivalistType::Draco);
    Survivalist& CreateMineAt(Vector2 position, SurvivalistType type = SurvivalistType::Draco);
    // An agent going to the bed of room `room` after `delay` seconds.
    Survivalist& CreateAgent(int room, SurvivalistType type = SurvivalistType::Rennie, float delay = 0.0f,
                             std::optional<Vector2> position = std::nullopt);
    // Lays the survivalist on the room's bed at once (it is put on the bed).
    void PutOnBed(Survivalist& survivalist, int room);
    Joystick& Stick();
    Joystick* StickOrNull() const;
    Vector2 SpawnPoint() const { return _spawn; }
    Vector2 BossSpawnPoint() const { return _bossSpawn; }

    // A boss standing still where put (its behaviour never starts).
    Boss& CreateStandingBoss(Vector2 position, TypeBoss type = TypeBoss::Noki);

private:
    GameHarness _harness;
    std::shared_ptr<SurvTestCore> _core;
    std::unique_ptr<Container> _container;
    Ref<Joystick> _joystick;
    std::vector<Ref<Room>> _rooms;
    Vector2 _spawn, _bossSpawn;
};

}  // namespace nk
