#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "game/frame/IInputService.h"
#include "game/match/IGameCoreService.h"
#include "game/match/LevelScenes.h"
#include "game/match/boosters/BossSkillBoosterBase.h"
#include "game/match/boosters/IBoostersService.h"
#include "support/GameHarness.h"

namespace nk {

class Bed;
class Boss;
class BoostersServicePlaceholder;
class Door;
class NightRecord;
class Room;
class SpawnerBoss;
class Survivalist;

// The match core as far as bosses ask it, by the match core's rules: a uniformly drawn closed
// door, the bed of a room number, the nearest spawner (the first on a tie), the first current
// survivalist not on a bed. The played side is settable.
class BossTestCore final : public IGameCoreService {
public:
    std::vector<Ref<Room>> Rooms;
    std::vector<Ref<SpawnerBoss>> Spawners;
    std::vector<Ref<Survivalist>> Survivalists;
    TypeCharacter Side = TypeCharacter::Survivalist;
    int NavMeshUpdates = 0;

    void StartSurvivalistGameCore(SurvivalistType) override {}
    void UpdateNavMesh() override;
    void SetPlayerOnFirstBed() override {}
    Survivalist* GetMineSurvivalist() override { return nullptr; }
    std::vector<Bed*> GetNotBusyBeds() override;
    Door* GetRandomClosedDoor() override;
    SpawnerBoss* GetRandomSpawner() override { return nullptr; }
    Bed* GetBedByNumber(int numberRoom) override;
    void EndLose() override {}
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
    GameLevelData GetCurrentGameLevelData() override { return {}; }
    SpawnerBoss* GetClosestSpawner(Vector2 selfGlobalPos) override;
    void ShowFxMiningCoins(Vector3) override {}
};

// A joystick direction set by the test.
class TestInput final : public IInputService {
public:
    Vector2 Stick;
    Vector2 Direction() const override { return Stick; }
    void RegisterJoystick(Joystick*) override {}
};

// A boss skill that counts its switches.
class CountingSkill final : public BossSkillBoosterBase {
public:
    int Activations = 0;
    int Deactivations = 0;
    bool Active = false;
    Boss* LastBoss = nullptr;
    void Activate(Boss& boss) override {
        ++Activations;
        Active = true;
        LastBoss = &boss;
    }
    void Deactivate() override {
        ++Deactivations;
        Active = false;
    }
};

// The placeholder's survivalist boosters, and one counting skill for every boss type.
class TestBoosters final : public IBoostersService {
public:
    TestBoosters();
    std::shared_ptr<CountingSkill> Skill = std::make_shared<CountingSkill>();
    std::shared_ptr<ISurvivalistBooster> GetSurvivalistBooster(SurvivalistType type) override;
    std::shared_ptr<BossSkillBoosterBase> GetBossBooster(TypeBoss) override { return Skill; }
    std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>> GetLevelBoosters(int) override { return {}; }
    int GetCountLevelsBooster() override { return 4; }

private:
    std::shared_ptr<BoostersServicePlaceholder> _placeholder;
};

// A level scene with the real data, factories, statistics and translation, the core, input and
// boosters above; the rooms and spawners are run as the core runs them, the night is not started.
// The night record is kept in memory. The selected night is `night` (night 7: bosses have three
// lives).
class BossWorld {
public:
    static constexpr int DefaultNight = 7;
    explicit BossWorld(int level = 3, uint64_t seed = 1, int night = DefaultNight);
    ~BossWorld();
    BossWorld(const BossWorld&) = delete;
    BossWorld& operator=(const BossWorld&) = delete;

    Engine& GetEngine() { return _harness.GetEngine(); }
    GameHarness& Harness() { return _harness; }
    BossTestCore& Core() { return *_core; }
    TestInput& Input() { return *_input; }
    TestBoosters& Boosters() { return *_boosters; }
    LevelScene& Scene() { return _scene; }
    NightRecord& Record();
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return _container->Resolve<T>();
    }

    void Advance(double seconds) { _harness.Advance(seconds); }
    void Frames(int count) { _harness.Frames(count); }
    double Now();
    // Frames until the condition holds or the time runs out; true when it held.
    bool AdvanceUntil(const std::function<bool()>& condition, double maxSeconds);

    Room& RoomNumber(int number);
    Bed& BedOf(int number);
    Door& DoorOf(int number);
    Vector2 BossSpawn() const;
    // Points in front of the room's door, where bosses kick from.
    Vector2 DoorApproach(int room) const;

    // A computer-driven boss run at the point (its behaviour starts on the next frame).
    Boss& CreateAgentBoss(Vector2 position, TypeBoss type = TypeBoss::Noki);
    // The player's boss run at the point.
    Boss& CreateMineBoss(Vector2 position, TypeBoss type = TypeBoss::Noki);
    // A survivalist standing at the point, not on a bed (the player's kind, no stick moves it).
    Survivalist& CreateWalker(Vector2 position);
    // A computer-driven survivalist lying in the room's bed (its door then closes).
    Survivalist& SleeperIn(int room);

private:
    GameHarness _harness;
    std::shared_ptr<BossTestCore> _core;
    std::shared_ptr<TestInput> _input;
    std::shared_ptr<TestBoosters> _boosters;
    std::unique_ptr<Container> _container;
    LevelScene _scene;
    int _level;
};

}  // namespace nk
