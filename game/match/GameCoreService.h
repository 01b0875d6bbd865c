#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Owner.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/match/IGameCoreService.h"
#include "game/match/NightRecord.h"
#include "game/match/TypeCharacterByAgent.h"

namespace nk {

class AgentBossesFactory;
class Boss;
class Engine;
class GameCoreCamera;
class IAdapterAnalyticsService;
class IBoostersService;
class ICloudBalanceService;
class IGameFactoryService;
class IInputService;
class IMemonsFactoryService;
class IPreGameCoreService;
class IShopService;
class IStaticDataService;
class IStatsService;
class IUIFactoryService;
class Joystick;
class NavMeshSurface;
class NextLevelGameData;
class SurvivalistIconGroup;
class Timer;

// Runs every night, on the survivalist side and on the boss side: builds it in its level scene,
// decides its end once and pays its rewards. One instance for the whole run.
class GameCoreService final : public IGameCoreService {
public:
    static constexpr const char* MiningCoinsFxPath = "MiningCoinFx";
    static constexpr const char* RespawnSurvivalistTag = "RespawnSurvivalist";
    static constexpr const char* RespawnBossTag = "RespawnBoss";
    // Seconds from the start to the bosses' arrival.
    static constexpr int SecondsFirstInstBoss = 10;
    // The room kept free of agents on night 1: the player's first night walks into it.
    static constexpr int NumberRoomFirstNight = 4;
    static constexpr int BossSideCountReincarnations = 3;
    static constexpr int RubiesFirstWin = 30;
    static constexpr int LevelFirstWin = 2;
    // The boss side always plays this night's data.
    static constexpr int BossSideNight = 15;

    GameCoreService(std::shared_ptr<IInputService> inputService,
                    std::shared_ptr<IStaticDataService> staticDataService,
                    std::shared_ptr<IBoostersService> boostersService,
                    std::shared_ptr<IPreGameCoreService> preGameCoreService,
                    std::shared_ptr<IStatsService> statsService, std::shared_ptr<IShopService> shopService,
                    std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService,
                    std::shared_ptr<IMemonsFactoryService> memonsFactoryService);
    ~GameCoreService() override;

    // The second injection, after every service exists: these three need the core themselves.
    void CircleDependency(std::shared_ptr<IGameFactoryService> gameFactory,
                          std::shared_ptr<IUIFactoryService> uiFactoryService,
                          std::shared_ptr<ICloudBalanceService> cloudBalanceService);

    void StartSurvivalistGameCore(SurvivalistType mineType) override;
    void UpdateNavMesh() override;
    void SetPlayerOnFirstBed() override;
    Survivalist* GetMineSurvivalist() override;
    std::vector<Bed*> GetNotBusyBeds() override;
    Door* GetRandomClosedDoor() override;
    SpawnerBoss* GetRandomSpawner() override;
    Bed* GetBedByNumber(int numberRoom) override;
    void EndLose() override {}
    void InstAgentBosses() override;
    void RemoveRoom(Room& room) override;
    void UnregisterSurvivalist(Survivalist& survivalist) override;
    bool IsExistsWanderingSurvivalist() override;
    Survivalist* GetWanderingSurvivalist() override;
    void StartBossGameCore(TypeBoss typeBoss) override;
    TypeCharacter CurrentTypeGameCore() const override;
    void StopGameCore() override;
    void StartLevelSurvivalist() override;
    void CollectFlyingGift(const FlyingGiftData& data) override;
    void WinLevelSurvivalist() override;
    void StartGame() override;
    GameLevelData GetCurrentGameLevelData() override;
    SpawnerBoss* GetClosestSpawner(Vector2 selfGlobalPos) override;
    void ShowFxMiningCoins(Vector3 position) override;

    // The boss side.
    void StartLevelBoss();
    void LoseLevelSurvivalist();

    // What tests and the record read of the running night.
    bool IsNightRunning() const { return _nightRunning; }
    int CurrentCountSurvivalist() const { return _currentCountSurvivalist; }
    Boss* GetMineBoss() const { return _mineBoss.Get(); }
    AgentBossesFactory* GetBossFactory() const { return _bossFactory.get(); }
    std::vector<Survivalist*> CurrentSurvivalists() const;
    std::vector<Room*> Rooms() const;
    Joystick* GetJoystick() const { return _joystick.Get(); }

private:
    void CollectKillBossCards(NightRecord::Fields& rewards);
    void InitRooms();
    Survivalist* InstSurvivalist(TypeCharacterByAgent type);
    void InstAgentSurvivalists(const std::vector<SurvivalistType>& typesSurvivalist, int numberBlockingRoom);
    void InstAgentSurvivalists(bool allSurvivalist);
    static int GetNumberBlockingRoomForAgents(const NextLevelGameData& data);
    void InitSurvivalistIconGroup(GameCoreCamera* camera);
    void InitSpawnersBoss();
    void InstResourcesHUD(Survivalist& survivalist);
    void InstJoystickSurvivalist(Survivalist& survivalist);
    GameCoreCamera* RegisterCamera(Survivalist& survivalist);
    GameCoreCamera* RegisterCamera(Boss& boss);
    void FindNavMesh();
    void OnAllBossesKilled();
    void OnUnlodedCurrentScene();
    void CommonStart();
    // Downloads the balance tables behind a loading panel, then goes on with the start.
    void LoadCloudStaticData(std::function<void()> then);
    void StartSurvivalistGameCoreLoaded(SurvivalistType mineType);
    void StartBossGameCoreLoaded(TypeBoss typeBoss);
    SpawnerBoss* GetSpawnerBoss();

    void OnBossEntry(int durationNightSecond);
    void InstMineBoss(TypeBoss typeBoss);
    void InstJoystickBoss();
    void OnMineBossUpLevel(int numberLevel);
    void OnCountAliveSurvivalistChanged(int countAlive);
    void WinLevelBoss();
    void LoseLevelBoss();

    // The common opening of every night: the scene-unloaded hook, a fresh composite.
    void BeginNight();
    // Refuses a scene that cannot hold the night: no spawner, too few free rooms for the agents.
    void CheckPlaceable(size_t countAgents, int numberBlockingRoom) const;
    Vector3 SpawnPoint(const char* tag) const;
    // A game-time timer in the night's composite.
    void AddNightTimer(double seconds, std::function<void()> action);
    void SubscribeAgentKilled(Survivalist& agent);
    void OpenResultWindow(bool isWinner, TypeCharacter type, int collectedNumberMemon, int countMemons);
    void RecordNightEnded(bool isWin, TypeCharacter side, int number, NightRecord::Fields rewards);

    std::shared_ptr<IInputService> _inputService;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IBoostersService> _boostersService;
    std::shared_ptr<IPreGameCoreService> _preGameCoreService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IShopService> _shopService;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    std::shared_ptr<IGameFactoryService> _gameFactory;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<ICloudBalanceService> _cloudBalanceService;

    // What the night schedules dies with the service.
    Lifetime _lifetime;
    std::unique_ptr<CompositeDisposable> _compositeDisposable;
    std::vector<Ref<Room>> _rooms;
    std::vector<Ref<SpawnerBoss>> _spawners;
    std::vector<Ref<Survivalist>> _currentSurvivalists;
    Ref<Survivalist> _mineSurvivalist;
    Ref<Boss> _mineBoss;
    std::shared_ptr<AgentBossesFactory> _bossFactory;
    Subscription _subAllBossesKilled;
    std::shared_ptr<NextLevelGameData> _dataLevelSurvivalist;
    Ref<SurvivalistIconGroup> _iconSurvivalistGroup;
    Ref<Joystick> _joystick;
    Ref<NavMeshSurface> _navMesh;
    Ref<Timer> _timerEndGame;
    int _currentCountSurvivalist = 0;
    Event<int> CountAliveSurvivalistChanged;
    Subscription _subCountAlive;
    Subscription _subSceneUnloaded;
    bool _nightRunning = false;
    int _nightCount = 0;  // nights begun in the run: a late callback knows its own night
};

}  // namespace nk
