#include "game/match/surv_support.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/StubHttpClient.h"
#include "game/data/GlobalTimeService.h"
#include "game/data/LoadSaveService.h"
#include "game/data/StaticDataService.h"
#include "game/data/StatsService.h"
#include "game/data/TextAssetsStaticData.h"
#include "game/data/DisplayBossesData.h"
#include "game/data/DisplayBuildingsData.h"
#include "game/data/DisplaySurvivalistsData.h"
#include "game/data/SettingsService.h"
#include "game/data/TranslateService.h"
#include "game/data/TranslateServiceData.h"
#include "game/economy/TalentServicePlaceholder.h"
#include "game/frame/InputService.h"
#include "game/frame/Joystick.h"
#include "game/frame/NavMeshExtensions.h"
#include "game/frame/SceneLoaderService.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/GameFactoryService.h"
#include "game/match/LevelScenes.h"
#include "game/match/NightRecord.h"
#include "game/match/PreGameCoreService.h"
#include "game/match/Room.h"
#include "game/match/boosters/BoostersServicePlaceholder.h"
#include "game/online/AdapterAnalyticsServicePlaceholder.h"
#include "game/ui/GameAudio.h"
#include "game/ui/UIFactoryService.h"

namespace nk {

// ---- SurvTestCore

void SurvTestCore::UpdateNavMesh() {
    ++NavMeshUpdates;
    NavMeshExtensions::NavMeshUpdate();
}

Survivalist* SurvTestCore::GetMineSurvivalist() {
    for (auto& s : Survivalists)
        if (s && s->IsMine()) return s.Get();
    return nullptr;
}

std::vector<Bed*> SurvTestCore::GetNotBusyBeds() {
    std::vector<Bed*> beds;
    for (auto& room : Rooms)
        if (room && room->Bed && !room->Bed->IsBusy) beds.push_back(room->Bed.Get());
    return beds;
}

Door* SurvTestCore::GetRandomClosedDoor() {
    std::vector<Door*> doors;
    for (auto& door : ClosedDoors)
        if (door && door->Closed) doors.push_back(door.Get());
    if (doors.empty()) return nullptr;
    return doors[static_cast<size_t>(Random::Range(0, static_cast<int>(doors.size())))];
}

Bed* SurvTestCore::GetBedByNumber(int numberRoom) {
    for (auto& room : Rooms)
        if (room && room->NumberRoom == numberRoom) return room->Bed.Get();
    return nullptr;
}

void SurvTestCore::RemoveRoom(Room& room) {
    std::erase_if(Rooms, [&](const Ref<Room>& r) { return r == &room; });
}

void SurvTestCore::UnregisterSurvivalist(Survivalist& survivalist) {
    Calls.push_back("UnregisterSurvivalist");
    std::erase_if(Survivalists, [&](const Ref<Survivalist>& s) { return s == &survivalist; });
}

Survivalist* SurvTestCore::GetWanderingSurvivalist() {
    for (auto& s : Survivalists)
        if (s && !s->IsOnBed.Value()) return s.Get();
    return nullptr;
}

// ---- SurvWorld

namespace {
template <typename T>
std::function<std::shared_ptr<T>(Container&)> Make() {
    return [](Container&) { return std::make_shared<T>(); };
}
}  // namespace

SurvWorld::SurvWorld(int level, uint64_t seed, bool record) : _harness(seed), _core(std::make_shared<SurvTestCore>()) {
    _container = std::make_unique<Container>();
    Container& c = *_container;
    auto text = TextAssetsStaticData::LoadBuiltIn();
    auto buildings = DisplayBuildingsData::Load();
    auto survivalists = DisplaySurvivalistsData::Load();
    auto bosses = DisplayBossesData::Load();
    c.Bind<TalentServicePlaceholder>(Make<TalentServicePlaceholder>()).As<ITalentService>();
    c.Bind<StaticDataService>([=](Container& k) {
         return std::make_shared<StaticDataService>(k.Resolve<ITalentService>(), text, buildings, bosses, survivalists,
                                                    nullptr);
     }).As<IStaticDataService>();
    c.Bind<LoadSaveService>(Make<LoadSaveService>()).As<ILoadSaveService>().WithInitialize();
    c.Bind<AdapterAnalyticsServicePlaceholder>(Make<AdapterAnalyticsServicePlaceholder>()).As<IAdapterAnalyticsService>();
    c.Bind<StatsService>([](Container& k) {
         return std::make_shared<StatsService>(k.Resolve<ILoadSaveService>(), k.Resolve<IAdapterAnalyticsService>());
     }).As<IStatsService>();
    c.Bind<InputService>(Make<InputService>()).As<IInputService>();
    c.Bind<BoostersServicePlaceholder>(Make<BoostersServicePlaceholder>()).As<IBoostersService>();
    c.Bind<PreGameCoreService>([](Container& k) {
         return std::make_shared<PreGameCoreService>(k.Resolve<IStatsService>(), k.Resolve<IStaticDataService>());
     }).As<IPreGameCoreService>();
    c.Bind<SceneLoaderService>([](Container& k) {
         return std::make_shared<SceneLoaderService>(k.Resolve<IPreGameCoreService>());
     }).As<ISceneLoaderService>();
    c.Bind<SettingsService>([](Container& k) {
         return std::make_shared<SettingsService>(k.Resolve<ILoadSaveService>(), GameAudio::MixerSounds(),
                                                  GameAudio::MixerMusic());
     }).As<ISettingsService>();
    auto translateData = std::make_shared<TranslateServiceData>(TranslateServiceData::Load());
    c.Bind<TranslateService>([translateData](Container& k) {
         return std::make_shared<TranslateService>(*translateData, k.Resolve<ILoadSaveService>());
     }).As<ITranslateService>();
    c.Bind<UIFactoryService>([](Container& k) {
         return std::make_shared<UIFactoryService>(k.Resolve<IStaticDataService>(), k, k.Resolve<IInputService>(),
                                                   k.Resolve<IPreGameCoreService>(), k.Resolve<IStatsService>());
     }).As<IUIFactoryService>();
    c.Bind<GameFactoryService>([](Container& k) {
         return std::make_shared<GameFactoryService>(k.Resolve<IStaticDataService>(), k.Resolve<IInputService>(), k);
     }).As<IGameFactoryService>();
    c.BindInstance<SurvTestCore>(_core).As<IGameCoreService>();
    Engine& engine = GetEngine();
    engine.SetContainer(_container.get());
    c.Start();
    if (record) {
        engine.Local<NightRecord>().OpenInMemory();
        engine.Local<NightRecord>().BeginNight();
    }

    size_t mark = engine.BeginConstruction();
    LevelScene scene = BuildLevelScene(level, false);
    engine.EndConstruction(mark, true);
    for (auto& room : scene.rooms) {
        _core->Rooms.push_back(room);
        _rooms.push_back(room);
        room->Run();
    }
    _spawn = scene.house.respawnSurvivalist->transform().Position().XY();
    _bossSpawn = scene.house.respawnBoss->transform().Position().XY();
    // A first frame builds the navigation surface and starts the scene.
    _harness.Frames(1);
}

SurvWorld::~SurvWorld() {
    GetEngine().SetContainer(nullptr);
    _container.reset();
}

NightRecord& SurvWorld::Record() { return GetEngine().Local<NightRecord>(); }

Joystick& SurvWorld::Stick() { return *_joystick; }

Joystick* SurvWorld::StickOrNull() const { return _joystick.Get(); }

double SurvWorld::Now() { return static_cast<double>(_harness.GetEngine().TimeMicros()) / 1e6; }

Room& SurvWorld::RoomNumber(int number) {
    for (auto& room : _rooms)
        if (room && room->NumberRoom == number) return *room;
    throw std::out_of_range("no room " + std::to_string(number));
}

Bed& SurvWorld::BedOf(int number) { return *RoomNumber(number).Bed; }
Door& SurvWorld::DoorOf(int number) { return *RoomNumber(number).Door; }

Survivalist& SurvWorld::CreateMine(SurvivalistType type) { return CreateMineAt(_spawn, type); }

Survivalist& SurvWorld::CreateMineAt(Vector2 position, SurvivalistType type) {
    auto factory = Resolve<IGameFactoryService>();
    Survivalist* survivalist = factory->CreateSurvivalist(Vector3{position, 0}, TypeCharacterByAgent::Mine);
    _core->Survivalists.insert(_core->Survivalists.begin(), Ref<Survivalist>(survivalist));
    survivalist->RunMine(type);
    if (!_joystick) {
        Joystick* joystick = Resolve<IUIFactoryService>()->CreateJoystick(*survivalist);
        Resolve<IInputService>()->RegisterJoystick(joystick);
        _joystick = Ref<Joystick>(joystick);
    }
    return *survivalist;
}

Survivalist& SurvWorld::CreateAgent(int room, SurvivalistType type, float delay, std::optional<Vector2> position) {
    auto factory = Resolve<IGameFactoryService>();
    Survivalist* survivalist =
        factory->CreateSurvivalist(Vector3{position.value_or(_spawn), 0}, TypeCharacterByAgent::Agent);
    _core->Survivalists.push_back(Ref<Survivalist>(survivalist));
    survivalist->RunAgent(BedOf(room), type, delay);
    return *survivalist;
}

void SurvWorld::PutOnBed(Survivalist& survivalist, int room) {
    survivalist.SetPosition(BedOf(room).transform().Position().XY());
    // The contact comes at the next fixed step.
    _harness.Frames(2);
}

Boss& SurvWorld::CreateStandingBoss(Vector2 position, TypeBoss type) {
    auto factory = Resolve<IGameFactoryService>();
    Boss* boss = factory->CreateBoss(Vector3{position, 0});
    boss->RunAgent(type);
    return *boss;
}

}  // namespace nk
