#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "game/data/GameLevelData.h"
#include "game/match/IGameCoreService.h"
#include "game/match/LevelScenes.h"
#include "support/GameHarness.h"

namespace nk {

class Bed;
class Boss;
class Door;
class FloorTileRoom;
class GameFactoryService;
class IBoostersService;
class IStatsService;
class Room;
class Survivalist;

// The match core as far as the house asks it: the night's record (settable), the rooms it keeps,
// and a count of the navigation updates asked for. Everything else does nothing.
class HouseTestCore final : public IGameCoreService {
public:
    GameLevelData LevelData;
    std::vector<Ref<Room>> Rooms;
    std::vector<std::string> Calls;
    int NavMeshUpdates = 0;

    void StartSurvivalistGameCore(SurvivalistType) override {}
    void UpdateNavMesh() override;
    void SetPlayerOnFirstBed() override {}
    Survivalist* GetMineSurvivalist() override { return nullptr; }
    std::vector<Bed*> GetNotBusyBeds() override;
    // Bosses find no door to go for: made without a target they stand where they are put.
    Door* GetRandomClosedDoor() override { return nullptr; }
    SpawnerBoss* GetRandomSpawner() override { return nullptr; }
    Bed* GetBedByNumber(int numberRoom) override;
    void EndLose() override { Calls.push_back("EndLose"); }
    void InstAgentBosses() override {}
    void RemoveRoom(Room& room) override;
    void UnregisterSurvivalist(Survivalist&) override {}
    bool IsExistsWanderingSurvivalist() override { return false; }
    Survivalist* GetWanderingSurvivalist() override { return nullptr; }
    void StartBossGameCore(TypeBoss) override {}
    TypeCharacter CurrentTypeGameCore() const override { return TypeCharacter::Survivalist; }
    void StopGameCore() override {}
    void StartLevelSurvivalist() override {}
    void CollectFlyingGift(const FlyingGiftData&) override {}
    void WinLevelSurvivalist() override {}
    void StartGame() override {}
    GameLevelData GetCurrentGameLevelData() override { return LevelData; }
    SpawnerBoss* GetClosestSpawner(Vector2) override { return nullptr; }
    void ShowFxMiningCoins(Vector3) override {}
};

// A level scene with the real data, UI factory, game factory, statistics, input and boosters, and
// the test core above; the night is not started, the rooms are run as the core runs them.
// Characters come from the real factory.
class HouseWorld {
public:
    // boosters: the survivalist boosters to use instead of the placeholder's do-nothing ones.
    explicit HouseWorld(int level = 2, uint64_t seed = 1, GameLevelData levelData = {},
                        std::shared_ptr<IBoostersService> boosters = nullptr);
    ~HouseWorld();
    HouseWorld(const HouseWorld&) = delete;
    HouseWorld& operator=(const HouseWorld&) = delete;

    Engine& GetEngine() { return _harness.GetEngine(); }
    GameHarness& Harness() { return _harness; }
    Container& GetContainer() { return *_container; }
    HouseTestCore& Core() { return *_core; }
    LevelScene& Scene() { return _scene; }
    GameFactoryService& Factory();
    IStatsService& Stats();
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return _container->Resolve<T>();
    }

    void Advance(double seconds) { _harness.Advance(seconds); }
    void Frames(int count) { _harness.Frames(count); }

    Room& RoomNumber(int number);
    Bed& BedOf(int number);
    Door& DoorOf(int number);
    FloorTileRoom& TileOf(int room, int index);

    // The player's survivalist (or an agent) standing at a point, not walking by itself.
    Survivalist& CreateSurvivalist(Vector2 position, bool mine = true);
    // A survivalist that has touched the room's bed and lies in it.
    Survivalist& SleeperIn(int room, bool mine = true);
    // A boss standing at a point (no door to go for, no one walking): its damage is 10 a hit
    // times damageFactor.
    Boss& CreateBoss(Vector2 position, float damageFactor = 1.0f, TypeBoss type = TypeBoss::Noki);
    // Points in front of the room's door, where bosses kick from.
    Vector2 DoorApproach(int room, int index = 0) const;

private:
    LevelScene BuildLevelSceneNow();

    GameHarness _harness;
    std::shared_ptr<HouseTestCore> _core;
    std::unique_ptr<Container> _container;
    LevelScene _scene;
    int _level;
};

}  // namespace nk
