#include "game/match/boss_support.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshRebuild.h"
#include "game/data/LoadSaveService.h"
#include "game/data/StaticDataService.h"
#include "game/data/StatsService.h"
#include "game/data/TranslateService.h"
#include "game/data/TranslateServiceData.h"
#include "game/economy/ShopServicePlaceholder.h"
#include "game/economy/TalentServicePlaceholder.h"
#include "game/frame/EntryPointGame.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/GameFactoryService.h"
#include "game/match/LevelLayout.h"
#include "game/match/NightRecord.h"
#include "game/match/PreGameCoreService.h"
#include "game/match/Room.h"
#include "game/match/SpawnerBoss.h"
#include "game/match/Survivalist.h"
#include "game/match/boosters/BoostersServicePlaceholder.h"
#include "game/online/AdapterAnalyticsServicePlaceholder.h"
#include "game/online/AdsServicePlaceholder.h"
#include "game/ui/UIFactoryService.h"

namespace nk {

// ---- BossTestCore

void BossTestCore::UpdateNavMesh() {
    ++NavMeshUpdates;
    NavMeshRebuild::NavMeshUpdate();
}

std::vector<Bed*> BossTestCore::GetNotBusyBeds() {
    std::vector<Bed*> beds;
    for (auto& room : Rooms)
        if (room && room->Bed && !room->Bed->IsBusy) beds.push_back(room->Bed.Get());
    return beds;
}

Door* BossTestCore::GetRandomClosedDoor() {
    std::vector<Door*> closed;
    for (auto& room : Rooms)
        if (room && room->Door && room->Door->Closed) closed.push_back(room->Door.Get());
    if (closed.empty()) return nullptr;
    return closed[static_cast<size_t>(Random::Range(0, static_cast<int>(closed.size())))];
}

Bed* BossTestCore::GetBedByNumber(int numberRoom) {
    for (auto& room : Rooms)
        if (room && room->NumberRoom == numberRoom) return room->Bed.Get();
    return nullptr;
}

void BossTestCore::RemoveRoom(Room& room) {
    std::erase_if(Rooms, [&room](const Ref<Room>& r) { return r.Get() == &room; });
}

void BossTestCore::UnregisterSurvivalist(Survivalist& survivalist) {
    std::erase_if(Survivalists, [&survivalist](const Ref<Survivalist>& s) { return s.Get() == &survivalist; });
}

Survivalist* BossTestCore::GetWanderingSurvivalist() {
    for (auto& s : Survivalists)
        if (s && !s->IsOnBed.Value()) return s.Get();
    return nullptr;
}

SpawnerBoss* BossTestCore::GetClosestSpawner(Vector2 point) {
    SpawnerBoss* best = nullptr;
    float bestDistance = 1000000.0f;
    for (auto& spawner : Spawners) {
        if (!spawner) continue;
        if (!best) best = spawner.Get();
        const float d = (spawner->transform().Position().XY() - point).Length();
        if (d < bestDistance) {
            bestDistance = d;
            best = spawner.Get();
        }
    }
    return best;
}

// ---- TestBoosters

TestBoosters::TestBoosters() : _placeholder(std::make_shared<BoostersServicePlaceholder>()) {}

std::shared_ptr<ISurvivalistBooster> TestBoosters::GetSurvivalistBooster(SurvivalistType type) {
    return _placeholder->GetSurvivalistBooster(type);
}

// ---- BossWorld

BossWorld::BossWorld(int level, uint64_t seed, int night)
    : _harness(seed),
      _core(std::make_shared<BossTestCore>()),
      _input(std::make_shared<TestInput>()),
      _boosters(std::make_shared<TestBoosters>()),
      _level(level) {
    EntryPointGame assets;
    _container = std::make_unique<Container>();
    Container& c = *_container;
    c.Bind<TalentServicePlaceholder>([](Container&) { return std::make_shared<TalentServicePlaceholder>(); })
        .As<ITalentService>();
    c.Bind<StaticDataService>([&assets](Container& k) {
         return std::make_shared<StaticDataService>(k.Resolve<ITalentService>(), assets.TextAssetsStaticData,
                                                    assets.DisplayBuildingsData, assets.DisplayBossesData,
                                                    assets.DisplaySurvivalistsData, nullptr);
     }).As<IStaticDataService>();
    c.Bind<LoadSaveService>([](Container&) { return std::make_shared<LoadSaveService>(); })
        .As<ILoadSaveService>()
        .WithInitialize();
    c.Bind<AdapterAnalyticsServicePlaceholder>(
         [](Container&) { return std::make_shared<AdapterAnalyticsServicePlaceholder>(); })
        .As<IAdapterAnalyticsService>();
    c.Bind<StatsService>([](Container& k) {
         return std::make_shared<StatsService>(k.Resolve<ILoadSaveService>(), k.Resolve<IAdapterAnalyticsService>());
     }).As<IStatsService>();
    c.Bind<ShopServicePlaceholder>([](Container& k) {
         return std::make_shared<ShopServicePlaceholder>(k.Resolve<IStatsService>(), k.Resolve<IStaticDataService>());
     }).As<IShopService>();
    c.BindInstance<TestInput>(_input).As<IInputService>();
    c.Bind<PreGameCoreService>([](Container& k) {
         return std::make_shared<PreGameCoreService>(k.Resolve<IStatsService>(), k.Resolve<IStaticDataService>());
     }).As<IPreGameCoreService>();
    c.Bind<UIFactoryService>([](Container& k) {
         return std::make_shared<UIFactoryService>(k.Resolve<IStaticDataService>(), k, k.Resolve<IInputService>(),
                                                   k.Resolve<IPreGameCoreService>(), k.Resolve<IStatsService>());
     }).As<IUIFactoryService>();
    c.BindInstance<TestBoosters>(_boosters).As<IBoostersService>();
    c.BindInstance<BossTestCore>(_core).As<IGameCoreService>();
    c.Bind<GameFactoryService>([](Container& k) {
         return std::make_shared<GameFactoryService>(k.Resolve<IStaticDataService>(), k.Resolve<IInputService>(), k);
     }).As<IGameFactoryService>();
    c.Bind<AdsServicePlaceholder>([](Container&) { return std::make_shared<AdsServicePlaceholder>(); })
        .As<IAdsService>();
    c.Bind<TranslateService>([data = assets.TranslateServiceData](Container& k) {
         return std::make_shared<TranslateService>(*data, k.Resolve<ILoadSaveService>());
     }).As<ITranslateService>();
    GetEngine().SetContainer(&c);
    c.Start();
    GetEngine().Local<NightRecord>().OpenInMemory();
    Resolve<IPreGameCoreService>()->SelectNextLevelGame(night);

    Engine& engine = GetEngine();
    const size_t mark = engine.BeginConstruction();
    _scene = BuildLevelScene(_level, false);
    engine.EndConstruction(mark, true);
    for (auto& room : _scene.rooms) {
        _core->Rooms.push_back(room);
        room->Run();
    }
    for (auto& spawner : _scene.spawners) {
        _core->Spawners.push_back(spawner);
        spawner->Run();
    }
    Frames(1);
}

BossWorld::~BossWorld() {
    GetEngine().SetContainer(nullptr);
    _container.reset();
}

NightRecord& BossWorld::Record() {
    return GetEngine().Local<NightRecord>();
}

double BossWorld::Now() {
    return static_cast<double>(_harness.GetEngine().TimeMicros()) / 1e6;
}

bool BossWorld::AdvanceUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = Now() + maxSeconds;
    while (Now() < end) {
        if (condition()) return true;
        Frames(1);
    }
    return condition();
}

Room& BossWorld::RoomNumber(int number) {
    Room* room = _scene.FindRoom(number);
    if (!room) throw std::out_of_range("no room " + std::to_string(number));
    return *room;
}

Bed& BossWorld::BedOf(int number) {
    return *RoomNumber(number).Bed;
}

Door& BossWorld::DoorOf(int number) {
    return *RoomNumber(number).Door;
}

Vector2 BossWorld::BossSpawn() const {
    return _scene.house.respawnBoss->transform().Position().XY();
}

Vector2 BossWorld::DoorApproach(int room) const {
    const LevelLayout layout = LevelLayout::ForLevel(_level);
    return layout.FindRoom(room)->DoorApproach().Center();
}

Boss& BossWorld::CreateAgentBoss(Vector2 position, TypeBoss type) {
    Boss* boss = Resolve<IGameFactoryService>()->CreateBoss(Vector3{position, 0});
    boss->RunAgent(type);
    return *boss;
}

Boss& BossWorld::CreateMineBoss(Vector2 position, TypeBoss type) {
    Boss* boss = Resolve<IGameFactoryService>()->CreateBoss(Vector3{position, 0});
    boss->RunMine(type);
    return *boss;
}

Survivalist& BossWorld::CreateWalker(Vector2 position) {
    Survivalist* survivalist =
        Resolve<IGameFactoryService>()->CreateSurvivalist(Vector3{position, 0}, TypeCharacterByAgent::Mine);
    survivalist->RunMine(SurvivalistType::Draco);
    _core->Survivalists.emplace_back(survivalist);
    return *survivalist;
}

Survivalist& BossWorld::SleeperIn(int room) {
    Bed& bed = BedOf(room);
    Survivalist* survivalist = Resolve<IGameFactoryService>()->CreateSurvivalist(
        Vector3{bed.transform().Position().XY(), 0}, TypeCharacterByAgent::Agent);
    survivalist->RunAgent(bed, SurvivalistType::Rennie, 0.0f);
    _core->Survivalists.emplace_back(survivalist);
    Frames(3);
    if (!bed.IsBusy) throw std::logic_error("no sleeper took the bed of room " + std::to_string(room));
    return *survivalist;
}

}  // namespace nk
