/*
 * Wires the game together: fetches the data assets, binds services to factories, then starts the
 * container. Install is the way in; it binds, gives the engine the container and calls Start,
 * which creates the services. A factory pulls its arguments from the container, so creation
 * follows the dependencies and not the binding order, and a ring of constructor arguments could
 * not be resolved. Rings are avoided by handing over the container or by a late injection. Some
 * data objects are captured by more than one factory, which is how downloaded balance values reach
 * the services using them.
 */
#include "game/frame/EntryPointGame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "game/data/DisplayBossesData.h"
#include "game/data/DisplayBuildingsData.h"
#include "game/data/DisplaySurvivalistsData.h"
#include "game/data/GlobalTimeService.h"
#include "game/data/LoadSaveService.h"
#include "game/data/SettingsService.h"
#include "game/data/StaticDataService.h"
#include "game/data/StatsService.h"
#include "game/data/TextAssetsStaticData.h"
#include "game/data/TranslateService.h"
#include "game/data/TranslateServiceData.h"
#include "game/economy/AttemptsService.h"
#include "game/economy/DailyRewardsService.h"
#include "game/economy/DailyRewardsServiceData.h"
#include "game/economy/OffersService.h"
#include "game/economy/ShopService.h"
#include "game/economy/WheelFortuneData.h"
#include "game/economy/TalentService.h"
#include "game/frame/CoroutineRunner.h"
#include "game/frame/InputService.h"
#include "game/frame/SceneLoaderService.h"
#include "game/match/GameCoreService.h"
#include "game/match/GameFactoryService.h"
#include "game/match/PreGameCoreService.h"
#include "game/match/boosters/BoostersService.h"
#include "game/memons/MemonCombatGameCoreConfig.h"
#include "game/memons/MemonCombatGameCoreService.h"
#include "game/memons/MemonsFactoryService.h"
#include "game/online/AdapterAnalyticsService.h"
#include "game/online/AdsService.h"
#include "engine/sdk/CloudAuth.h"
#include "engine/sdk/CloudDatabase.h"
#include "game/online/AuthService.h"
#include "game/online/CloudBalanceService.h"
#include "game/online/LiederBoardService.h"
#include "game/online/LocalNotificationService.h"
#include "game/online/RealtimeDatabaseService.h"
#include "game/ui/GameAudio.h"
#include "game/ui/UIFactoryService.h"

namespace nk {
namespace {
// Factory for a service whose constructor takes no arguments; the container passed in is ignored.
template <typename T>
std::function<std::shared_ptr<T>(Container&)> Make() {
    return [](Container&) { return std::make_shared<T>(); };
}
}  // namespace

EntryPointGame::EntryPointGame() : EntryPointGame(Options{}) {}

// The nk:: prefix is needed because several members bear the names of their types: inside the
// class, plain TextAssetsStaticData means the field.
EntryPointGame::EntryPointGame(Options options)
    : TextAssetsStaticData(nk::TextAssetsStaticData::LoadBuiltIn()),
      DisplayBuildingsData(nk::DisplayBuildingsData::Load()),
      DisplaySurvivalistsData(nk::DisplaySurvivalistsData::Load()),
      DisplayBossesData(nk::DisplayBossesData::Load()),
      MixerSounds(GameAudio::MixerSounds()),
      MixerMusic(GameAudio::MixerMusic()),
      TranslateServiceData(std::make_shared<nk::TranslateServiceData>(nk::TranslateServiceData::Load())),
      _options(std::move(options)) {}

EntryPointGame::~EntryPointGame() = default;

// Must run before the container starts. The lambdas copy the shared pointers they need instead of
// capturing this, so the installer may be destroyed while the container still holds its factories.
// The copies are taken now: replacing a public asset field after this call changes nothing for the
// services.
void EntryPointGame::InstallBindings(Container& container) {
    // The arena's data asset: the static data service hands it the balance tables.
    auto combatConfig = std::make_shared<MemonCombatGameCoreConfig>();
    // Shared by the daily rewards and the balance download, which updates it.
    auto dailyRewardsData = DailyRewardsServiceData::Load();
    // Shared by the talent service and the balance download, which updates its prices.
    auto talentServiceData = TalentServiceData::Load();
    // 1
    container
        .Bind<StaticDataService>([text = TextAssetsStaticData, buildings = DisplayBuildingsData,
                                  bosses = DisplayBossesData, survivalists = DisplaySurvivalistsData,
                                  combatConfig](Container& c) {
            // The talent service is bound much further down, so this factory must not run until
            // the bindings are complete. Talents need stats, and stats need saving and analytics;
            // none of these may ask for static data in its constructor, or the chain would close
            // on itself.
            return std::make_shared<StaticDataService>(c.Resolve<ITalentService>(), text, buildings, bosses,
                                                       survivalists, combatConfig);
        })
        .As<IStaticDataService>();
    // 2: its start-up step loads the save file.
    container.Bind<LoadSaveService>(Make<LoadSaveService>()).As<ILoadSaveService>().WithInitialize();
    // 3
    container
        .Bind<CloudBalanceService>([text = TextAssetsStaticData, http = _options.httpClient,
                                    daily = dailyRewardsData, talents = talentServiceData](Container& c) {
            // The data assets that take their values from the downloaded other-balance table.
            std::vector<std::shared_ptr<ICloudDataReceiver>> receivers{
                std::make_shared<CloudDataReceiver>([daily](const StringGrid& grid) { daily->SetCloudData(grid); }),
                std::make_shared<CloudDataReceiver>([talents](const StringGrid& grid) { talents->SetCloudData(grid); })};
            // The receivers write to the same two objects that the daily rewards and talent
            // factories capture. Another asset fed by this table needs its own receiver in the
            // list and one instance shared with its service. The http client from the options goes
            // here as well as to the clock.
            return std::make_shared<CloudBalanceService>(c.Resolve<IRunnerCoroutine>(), text,
                                                         c.Resolve<ILoadSaveService>(),
                                                         c.Resolve<IAdapterAnalyticsService>(), receivers, http);
        })
        .As<ICloudBalanceService>();
    // 4: the routine host, an object of its own kept across scene loads.
    GameObject* host = Resources::Instantiate(CoroutineRunner::TemplatePath);
    // The host is instantiated during binding, while the services wait for Start, so its template
    // must already be registered. Its Awake keeps the object across scene loads; without that, the
    // container's pointer would dangle once a scene change destroyed it.
    auto* runner = host->GetComponent<CoroutineRunner>();
    // The engine owns the component; the container only points at it.
    container.BindInstance<CoroutineRunner>(std::shared_ptr<CoroutineRunner>(runner, [](CoroutineRunner*) {}))
        .As<IRunnerCoroutine>();
    // 5
    container
        .Bind<StatsService>([](Container& c) {
            return std::make_shared<StatsService>(c.Resolve<ILoadSaveService>(),
                                                  c.Resolve<IAdapterAnalyticsService>());
        })
        .As<IStatsService>();
    // 6 to 10
    container
        .Bind<ShopService>([data = ShopData::Default()](Container& c) {
            // The shop data is created once, while binding, and captured. The shop and the core
            // both need the memons factory, so that factory must not take either of them in
            // return.
            return std::make_shared<ShopService>(data, c.Resolve<IStatsService>(), c.Resolve<IStaticDataService>(),
                                                 c.Resolve<IMemonsFactoryService>(),
                                                 c.Resolve<IAdapterAnalyticsService>());
        })
        .As<IShopService>();
    container
        .Bind<UIFactoryService>([](Container& c) {
            // Takes the container itself besides its services. It cannot ask for the core here,
            // because the core needs the boosters and the boosters need this factory.
            return std::make_shared<UIFactoryService>(
                c.Resolve<IStaticDataService>(), c, c.Resolve<IInputService>(),
                c.Resolve<IPreGameCoreService>(), c.Resolve<IStatsService>());
        })
        .As<IUIFactoryService>();
    container.Bind<InputService>(Make<InputService>()).As<IInputService>();
    container
        .Bind<BoostersService>([](Container& c) {
            return std::make_shared<BoostersService>(c.Resolve<IUIFactoryService>(), c.Resolve<IGameFactoryService>());
        })
        .As<IBoostersService>();
    container
        .Bind<GameFactoryService>([](Container& c) {
            // The core depends on this service too, through the boosters and the memons factory,
            // so a constructor argument for the core would close a ring here as well.
            return std::make_shared<GameFactoryService>(c.Resolve<IStaticDataService>(), c.Resolve<IInputService>(),
                                                        c);
        })
        .As<IGameFactoryService>();
    // 11, 12
    container
        .Bind<PreGameCoreService>([](Container& c) {
            return std::make_shared<PreGameCoreService>(c.Resolve<IStatsService>(),
                                                        c.Resolve<IStaticDataService>());
        })
        .As<IPreGameCoreService>();
    container
        .Bind<SceneLoaderService>([](Container& c) {
            return std::make_shared<SceneLoaderService>(c.Resolve<IPreGameCoreService>());
        })
        .As<ISceneLoaderService>();
    // 13 to 15
    // The factories and the balance download need the core themselves: they come by a second
    // injection once every service exists.
    container
        .Bind<GameCoreService>([](Container& c) {
            // None of these eight arguments leads back to the core. Keep it so when adding one: a
            // service that itself needs the core belongs in the late injection below.
            return std::make_shared<GameCoreService>(
                c.Resolve<IInputService>(), c.Resolve<IStaticDataService>(), c.Resolve<IBoostersService>(),
                c.Resolve<IPreGameCoreService>(), c.Resolve<IStatsService>(), c.Resolve<IShopService>(),
                c.Resolve<IAdapterAnalyticsService>(), c.Resolve<IMemonsFactoryService>());
        })
        .As<IGameCoreService>()
        .WithLateInject([](GameCoreService& core, Container& c) {
            core.CircleDependency(c.Resolve<IGameFactoryService>(), c.Resolve<IUIFactoryService>(),
                                  c.Resolve<ICloudBalanceService>());
        });
    container
        .Bind<AdsService>([](Container& c) {
            // Ads can take the core directly, because no factory here asks for IAdsService and so
            // nothing leads back to it.
            return std::make_shared<AdsService>(
                c.Resolve<IStatsService>(), c.Resolve<IGameCoreService>(), c.Resolve<IUIFactoryService>(),
                c.Resolve<IDailyRewardsService>(), c.Resolve<ILoadSaveService>(), c.Resolve<IGlobalTimeService>(),
                c.Resolve<IAdapterAnalyticsService>(), c.Resolve<IStaticDataService>(), c.Resolve<IShopService>(),
                c.Resolve<IMemonsFactoryService>());
        })
        .As<IAdsService>();
    container
        .Bind<TalentService>([data = talentServiceData](Container& c) {
            // This is the object whose prices the balance receiver writes; loading a second copy
            // here would cut the service off from downloaded prices.
            return std::make_shared<TalentService>(c.Resolve<IStatsService>(), data,
                                                   c.Resolve<IAdapterAnalyticsService>());
        })
        .As<ITalentService>();
    // 16
    container
        .Bind<GlobalTimeService>([http = _options.httpClient](Container& c) {
            // Without a client in the options, http is a null pointer here. The clock resolves
            // just the routine host, so daily rewards, attempts and offers can depend on it
            // without forming a ring.
            return std::make_shared<GlobalTimeService>(c.Resolve<IRunnerCoroutine>(), http);
        })
        .As<IGlobalTimeService>();
    // The wheel's data asset; the wheel takes its sectors from the balance table when it opens.
    container.BindInstance<WheelFortuneData>(WheelFortuneData::Load());
    // 17 to 19
    container
        .Bind<DailyRewardsService>([data = dailyRewardsData](Container& c) {
            return std::make_shared<DailyRewardsService>(
                c.Resolve<IGlobalTimeService>(), c.Resolve<ILoadSaveService>(),
                c.Resolve<IStaticDataService>(), data, c.Resolve<IStatsService>());
        })
        .As<IDailyRewardsService>();
    container
        .Bind<SettingsService>([sounds = MixerSounds, music = MixerMusic](Container& c) {
            // The two mixers are told apart by position, sounds first; swapping them would still
            // compile, since both have the same type.
            return std::make_shared<SettingsService>(c.Resolve<ILoadSaveService>(), sounds, music);
        })
        .As<ISettingsService>();
    container
        .Bind<AttemptsService>([](Container& c) {
            return std::make_shared<AttemptsService>(c.Resolve<IStatsService>(), c.Resolve<IGlobalTimeService>(),
                                                     c.Resolve<ILoadSaveService>());
        })
        .As<IAttemptsService>();
    // 20, 21
    container.Bind<AdapterAnalyticsService>(Make<AdapterAnalyticsService>()).As<IAdapterAnalyticsService>();
    container
        .Bind<TranslateService>([data = TranslateServiceData](Container& c) {
            // Passes the object and not the shared pointer, so this call gives the service no
            // share in its ownership; the capture keeps the data alive as long as the factory
            // exists.
            return std::make_shared<TranslateService>(*data, c.Resolve<ILoadSaveService>());
        })
        .As<ITranslateService>();
    // 22, 23
    container
        .Bind<MemonsFactoryService>([](Container& c) {
            return std::make_shared<MemonsFactoryService>(
                c.Resolve<ILoadSaveService>(), c.Resolve<IGlobalTimeService>(), c.Resolve<IStaticDataService>(),
                c.Resolve<IAdapterAnalyticsService>(), c.Resolve<IStatsService>(), c.Resolve<IGameFactoryService>(),
                c.Resolve<IUIFactoryService>(), c.Resolve<ITranslateService>());
        })
        .As<IMemonsFactoryService>();
    container
        .Bind<LocalNotificationService>([](Container& c) {
            // The current engine is looked up when the service is made, not when it is bound, so
            // the right engine must be current during Start. The auth and database factories below
            // rely on the same rule.
            return std::make_shared<LocalNotificationService>(c.Resolve<ITranslateService>(),
                                                              Engine::Current().Local<Notifications>());
        })
        .As<ILocalNotificationService>();
    // 24 to 27, bound as themselves
    container
        .Bind<MemonCombatGameCoreService>([combatConfig](Container& c) {
            // combatConfig is the very object given to the static data service above. A config
            // made here instead would not receive the balance tables that service hands over.
            return std::make_shared<MemonCombatGameCoreService>(
                c.Resolve<IGameFactoryService>(), c.Resolve<IUIFactoryService>(), c.Resolve<IStaticDataService>(),
                c.Resolve<IStatsService>(), c.Resolve<ISceneLoaderService>(), c.Resolve<ILoadSaveService>(),
                c.Resolve<IAdapterAnalyticsService>(), combatConfig, c.Resolve<IMemonsFactoryService>(),
                c.Resolve<ITranslateService>());
        })
        .As<IMemonCombatGameCoreService>();
    // This binding and the next two name no interface, so their services are resolved by concrete
    // type.
    container.Bind<AuthService>(
        [](Container&) { return std::make_shared<AuthService>(Engine::Current().Local<CloudAuth>()); });
    container.Bind<LiederBoardService>([](Container& c) {
        return std::make_shared<LiederBoardService>(c.Resolve<AuthService>(), c.Resolve<IStatsService>(),
                                                    c.Resolve<RealtimeDatabaseService>(),
                                                    c.Resolve<IUIFactoryService>());
    });
    container.Bind<RealtimeDatabaseService>([](Container&) {
        return std::make_shared<RealtimeDatabaseService>(Engine::Current().Local<CloudDatabase>());
    });
    // 28: its start-up step runs after the save file is loaded.
    container
        .Bind<OffersService>([data = OffersServiceData::Default()](Container& c) {
            return std::make_shared<OffersService>(data, c.Resolve<IShopService>(), c, c.Resolve<ILoadSaveService>(),
                                                   c.Resolve<IGlobalTimeService>(), c.Resolve<IUIFactoryService>(),
                                                   c.Resolve<IAdapterAnalyticsService>());
        })
        .As<IOffersService>()
        .WithInitialize();
}

// The bindings must exist before Start creates the services, and the engine gets the container
// first so that code run during Start can reach it there. The engine receives a plain pointer
// while the caller owns the container; returning the unique_ptr does not move the container
// itself, so that pointer stays valid.
std::unique_ptr<Container> EntryPointGame::Install(Engine& engine, Options options) {
    auto container = std::make_unique<Container>();
    EntryPointGame installer(std::move(options));
    installer.InstallBindings(*container);
    engine.SetContainer(container.get());
    container->Start();
    return container;
}

}  // namespace nk
