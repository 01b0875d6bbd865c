/*
 * Sets up a playable house for tests: a container of services is bound and started on the
 * harness's engine, then a level's scene is built on that engine and its rooms are run. The
 * constructor only stores the seeded harness, the core and the level, so a derived world must call
 * StartServices before anything resolves a service, and BuildScene before a room, bed or door is
 * looked up. The core is shared: the container serves it as IGameCoreService while the world keeps
 * its own pointer to it.
 */
#include "game/match/world_support.h"

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "game/data/DisplayBossesData.h"
#include "game/data/DisplayBuildingsData.h"
#include "game/data/DisplaySurvivalistsData.h"
#include "game/data/LoadSaveService.h"
#include "game/data/SettingsService.h"
#include "game/data/StaticDataService.h"
#include "game/data/StatsService.h"
#include "game/data/TextAssetsStaticData.h"
#include "game/data/TranslateService.h"
#include "game/data/TranslateServiceData.h"
#include "game/economy/ShopServicePlaceholder.h"
#include "game/economy/TalentServicePlaceholder.h"
#include "game/frame/EntryPointGame.h"
#include "game/frame/IInputService.h"
#include "game/frame/SceneLoaderService.h"
#include "game/match/Bed.h"
#include "game/match/Door.h"
#include "game/match/GameFactoryService.h"
#include "game/match/NightRecord.h"
#include "game/match/PreGameCoreService.h"
#include "game/match/Room.h"
#include "game/online/AdapterAnalyticsServicePlaceholder.h"
#include "game/online/AdsServicePlaceholder.h"
#include "game/ui/UIFactoryService.h"

namespace nk {

MatchTestWorld::MatchTestWorld(int level, uint64_t seed)
    : _harness(seed), _core(std::make_shared<MatchTestCore>()), _level(level) {}

// The engine holds a plain pointer to the container, so it is cleared before the container is
// freed. The explicit reset also destroys the container ahead of _scene, which the reverse member
// order would otherwise destroy first, and while the harness's engine still exists.
MatchTestWorld::~MatchTestWorld() {
    GetEngine().SetContainer(nullptr);
    _container.reset();
}

void MatchTestWorld::StartServices(const std::function<void(Container&)>& bindInput) {
    // The factories below copy the fields they need into their captures, so they do not refer to
    // this local after the method returns.
    const EntryPointGame assets;
    _container = std::make_unique<Container>();
    Container& c = *_container;
    c.Bind<TalentServicePlaceholder>(Make<TalentServicePlaceholder>()).As<ITalentService>();
    c.Bind<StaticDataService>([text = assets.TextAssetsStaticData, buildings = assets.DisplayBuildingsData,
                               bosses = assets.DisplayBossesData,
                               survivalists = assets.DisplaySurvivalistsData](Container& k) {
         return std::make_shared<StaticDataService>(k.Resolve<ITalentService>(), text, buildings, bosses, survivalists,
                                                    nullptr);
     }).As<IStaticDataService>();
    c.Bind<LoadSaveService>(Make<LoadSaveService>()).As<ILoadSaveService>().WithInitialize();
    c.Bind<AdapterAnalyticsServicePlaceholder>(Make<AdapterAnalyticsServicePlaceholder>())
        .As<IAdapterAnalyticsService>();
    c.Bind<StatsService>([](Container& k) {
         return std::make_shared<StatsService>(k.Resolve<ILoadSaveService>(), k.Resolve<IAdapterAnalyticsService>());
     }).As<IStatsService>();
    c.Bind<ShopServicePlaceholder>([](Container& k) {
         return std::make_shared<ShopServicePlaceholder>(k.Resolve<IStatsService>(), k.Resolve<IStaticDataService>());
     }).As<IShopService>();
    // bindInput has to supply an IInputService, since the UI and game factories below resolve one.
    bindInput(c);
    c.Bind<PreGameCoreService>([](Container& k) {
         return std::make_shared<PreGameCoreService>(k.Resolve<IStatsService>(), k.Resolve<IStaticDataService>());
     }).As<IPreGameCoreService>();
    c.Bind<SceneLoaderService>([](Container& k) {
         return std::make_shared<SceneLoaderService>(k.Resolve<IPreGameCoreService>());
     }).As<ISceneLoaderService>();
    c.Bind<SettingsService>([sounds = assets.MixerSounds, music = assets.MixerMusic](Container& k) {
         return std::make_shared<SettingsService>(k.Resolve<ILoadSaveService>(), sounds, music);
     }).As<ISettingsService>();
    c.Bind<UIFactoryService>([](Container& k) {
         return std::make_shared<UIFactoryService>(k.Resolve<IStaticDataService>(), k, k.Resolve<IInputService>(),
                                                   k.Resolve<IPreGameCoreService>(), k.Resolve<IStatsService>());
     }).As<IUIFactoryService>();
    // Binds the existing object rather than a factory, so what a test changes through Core() is
    // what the services see.
    c.BindInstance<MatchTestCore>(_core).As<IGameCoreService>();
    c.Bind<GameFactoryService>([](Container& k) {
         return std::make_shared<GameFactoryService>(k.Resolve<IStaticDataService>(), k.Resolve<IInputService>(), k);
     }).As<IGameFactoryService>();
    c.Bind<AdsServicePlaceholder>(Make<AdsServicePlaceholder>()).As<IAdsService>();
    c.Bind<TranslateService>([data = assets.TranslateServiceData](Container& k) {
         return std::make_shared<TranslateService>(*data, k.Resolve<ILoadSaveService>());
     }).As<ITranslateService>();
    // Set before Start, so code that runs during the start can already reach the container through
    // the engine.
    GetEngine().SetContainer(&c);
    c.Start();
}

void MatchTestWorld::BuildScene() {
    Engine& engine = GetEngine();
    // The mark ties this Begin to the End below; the whole scene is built between the two, and the
    // rooms run only after construction has ended.
    const size_t mark = engine.BeginConstruction();
    _scene = BuildLevelScene(_level, false);
    engine.EndConstruction(mark, true);
    for (auto& room : _scene.rooms) {
        // Each room joins the core's list before it runs, so during Run the list already holds
        // that room and the ones before it.
        _core->Rooms.push_back(room);
        room->Run();
    }
}

NightRecord& MatchTestWorld::Record() {
    return GetEngine().Local<NightRecord>();
}

double MatchTestWorld::Now() {
    // Engine time is in microseconds: 2500000 gives 2.5.
    return static_cast<double>(GetEngine().TimeMicros()) / 1e6;
}

// The condition is tested before each frame, so one that already holds costs no time.
bool MatchTestWorld::AdvanceUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = Now() + maxSeconds;
    while (Now() < end) {
        if (condition()) return true;
        Frames(1);
    }
    // Catches a condition that the last frame made true; with maxSeconds 0 this is the only test
    // made.
    return condition();
}

Room& MatchTestWorld::RoomNumber(int number) {
    Room* room = _scene.FindRoom(number);
    // Fails with the number in the message, such as "no room 7", instead of passing a null room
    // on.
    if (!room) throw std::out_of_range("no room " + std::to_string(number));
    return *room;
}

Bed& MatchTestWorld::BedOf(int number) {
    return *RoomNumber(number).Bed;
}

Door& MatchTestWorld::DoorOf(int number) {
    return *RoomNumber(number).Door;
}

}  // namespace nk
