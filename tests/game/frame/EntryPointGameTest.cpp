/*
 * Starts the game's container in several ways and checks what comes out of it: one shared object
 * per service, a save file that is written on a first start and read on later ones, and a routine
 * host that survives scene changes. The remaining tests follow a request through the resolved
 * services, from the chosen night to the scene that loads, from a loader component to the server
 * clock, and from a joystick to the input direction. Scene loads, destruction and downloads take
 * effect as frames are stepped, so these tests advance the harness between acting and checking.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/StubHttpClient.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/ISettingsService.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/data/LoadSaveService.h"
#include "game/data/LoaderGlobalTime.h"
#include "game/data/SaveFileFormat.h"
#include "game/data/UserDataJson.h"
#include "game/economy/IAttemptsService.h"
#include "game/economy/IDailyRewardsService.h"
#include "game/economy/IShopService.h"
#include "game/economy/ITalentService.h"
#include "game/economy/OffersService.h"
#include "game/frame/CoroutineRunner.h"
#include "game/frame/IInputService.h"
#include "game/frame/ISceneLoaderService.h"
#include "game/frame/InputService.h"
#include "game/frame/Joystick.h"
#include "game/frame/SceneLoaderService.h"
#include "game/match/IGameCoreService.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/IPreGameCoreService.h"
#include "game/match/boosters/IBoostersService.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/MemonCombatGameCoreService.h"
#include "game/online/AuthService.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/online/IAdsService.h"
#include "game/online/ICloudBalanceService.h"
#include "game/online/ILocalNotificationService.h"
#include "game/online/LiederBoardService.h"
#include "game/online/RealtimeDatabaseService.h"
#include "game/save/SaveTestSupport.h"
#include "game/ui/IUIFactoryService.h"
#include "support/GameApp.h"

namespace nk {
namespace {

// Two null results would compare equal, so the null check is needed beside the comparison. Holding
// the first pointer while resolving again also keeps its object alive, so a freshly made second
// object could not land on the same address and pass as the first. The name goes into the failure
// text because the type argument would not appear there.
template <typename T>
void ExpectOneInstance(Container& c, const char* name) {
    auto first = c.Resolve<T>();
    EXPECT_NE(first, nullptr) << name;
    EXPECT_EQ(first, c.Resolve<T>()) << name;
}

TEST(Wiring, EveryServiceOfTheRunResolvesToOneInstance) {
    GameApp app;
    Container& c = app.GetContainer();
    ExpectOneInstance<IStaticDataService>(c, "IStaticDataService");
    ExpectOneInstance<ILoadSaveService>(c, "ILoadSaveService");
    ExpectOneInstance<ICloudBalanceService>(c, "ICloudBalanceService");
    ExpectOneInstance<IRunnerCoroutine>(c, "IRunnerCoroutine");
    ExpectOneInstance<IStatsService>(c, "IStatsService");
    ExpectOneInstance<IShopService>(c, "IShopService");
    ExpectOneInstance<IUIFactoryService>(c, "IUIFactoryService");
    ExpectOneInstance<IInputService>(c, "IInputService");
    ExpectOneInstance<IBoostersService>(c, "IBoostersService");
    ExpectOneInstance<IGameFactoryService>(c, "IGameFactoryService");
    ExpectOneInstance<IPreGameCoreService>(c, "IPreGameCoreService");
    ExpectOneInstance<ISceneLoaderService>(c, "ISceneLoaderService");
    ExpectOneInstance<IGameCoreService>(c, "IGameCoreService");
    ExpectOneInstance<IAdsService>(c, "IAdsService");
    ExpectOneInstance<ITalentService>(c, "ITalentService");
    ExpectOneInstance<IGlobalTimeService>(c, "IGlobalTimeService");
    ExpectOneInstance<IDailyRewardsService>(c, "IDailyRewardsService");
    ExpectOneInstance<ISettingsService>(c, "ISettingsService");
    ExpectOneInstance<IAttemptsService>(c, "IAttemptsService");
    ExpectOneInstance<IAdapterAnalyticsService>(c, "IAdapterAnalyticsService");
    ExpectOneInstance<ITranslateService>(c, "ITranslateService");
    ExpectOneInstance<IMemonsFactoryService>(c, "IMemonsFactoryService");
    ExpectOneInstance<ILocalNotificationService>(c, "ILocalNotificationService");
    ExpectOneInstance<MemonCombatGameCoreService>(c, "MemonCombatGameCoreService");
    // Resolving by class and by interface must lead to one object, or state set through one would
    // be missing from the other. The cast brings both pointers to the interface type before they
    // are compared.
    EXPECT_EQ(std::static_pointer_cast<IMemonCombatGameCoreService>(c.Resolve<MemonCombatGameCoreService>()),
              c.Resolve<IMemonCombatGameCoreService>());
    ExpectOneInstance<AuthService>(c, "AuthService");
    ExpectOneInstance<LiederBoardService>(c, "LiederBoardService");
    ExpectOneInstance<RealtimeDatabaseService>(c, "RealtimeDatabaseService");
    ExpectOneInstance<OffersService>(c, "OffersService");
    EXPECT_EQ(std::static_pointer_cast<IOffersService>(c.Resolve<OffersService>()), c.Resolve<IOffersService>());
    // The save service is bound as itself too, and is the same object.
    EXPECT_EQ(std::static_pointer_cast<ILoadSaveService>(c.Resolve<LoadSaveService>()),
              c.Resolve<ILoadSaveService>());
}

TEST(Wiring, AFirstStartWritesTheDefaultSaveFile) {
    // No save is put in place by the test, and no frame is stepped before reading, so the file has
    // to be written by the time the constructor returns.
    GameApp app({}, 1, GameApp::Start::First);
    auto result = LoadSaveService::ReadFile(test::SavePath());
    // Has to be fatal on failure, since the data is dereferenced below.
    ASSERT_EQ(result.status, LoadSaveService::ReadResult::Status::Loaded) << result.error;
    // the defaults, and the day of the first start that the second-day offer waits on
    UserData expected;
    // The day comes from the app's own clock because it depends on the date of the run and cannot
    // be a literal. The other fields keep the values of a default UserData.
    expected.OffersGroupUserData.NumberDayOfYearFisrtStartGame =
        app.Resolve<IGlobalTimeService>()->GetCurrentDateTime().DayOfYear();
    EXPECT_EQ(*result.data, expected);
}

TEST(Wiring, TheSavedValuesAreInPlaceOnceTheContainerHasStarted) {
    GameHarness harness;  // a data folder that already holds a save
    UserData saved;
    saved.StatsUserData.CountRubies = 50;
    saved.StatsUserData.UserName = "Вера";
    // The file must exist before Install runs, because the stats are checked straight after it
    // with no frame in between.
    test::WriteBytes(test::SavePath(), SaveFileFormat::Wrap(UserDataJson::Serialize(saved)));

    auto container = EntryPointGame::Install(harness.GetEngine(), {StubHttpClient::Offline()});
    EXPECT_EQ(container->Resolve<IStatsService>()->CountRubies(), 50);
    EXPECT_EQ(container->Resolve<IStatsService>()->UserName(), "Вера");
    // Takes the container off the engine while both are alive. The local pointer is declared after
    // the harness and so is released before it.
    harness.GetEngine().SetContainer(nullptr);
}

// Lives outside the routine so that the test can read it while the routine is suspended. The test
// sets it to zero before starting the routine.
int framesCounted = 0;
// Counts once each time it is resumed and has no way to return, so a handle that reports done
// would mean the routine was stopped from outside.
Routine CountFrames() {
    for (;;) {
        ++framesCounted;
        co_await NextFrame();
    }
}

// Static objects, so both scene names are registered before a test body asks for them. Each scene
// creates one object with a name of its own, which shows whether that scene's content is still
// around.
const SceneRegistration firstScene{"WiringTestSceneA", [] { GameObject::Create("ThingA"); }};
const SceneRegistration secondScene{"WiringTestSceneB", [] { GameObject::Create("ThingB"); }};

TEST(Wiring, TheRoutineHostIsOneObjectThatOutlivesSceneLoads) {
    GameApp app;
    app.Harness().LoadScene("WiringTestSceneA");
    auto runner = app.Resolve<IRunnerCoroutine>();
    framesCounted = 0;
    auto handle = runner->StartCoroutine(CountFrames());
    app.Harness().Frames(3);
    const int before = framesCounted;
    app.GetEngine().LoadScene("WiringTestSceneB");
    app.Harness().Frames(5);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "WiringTestSceneB");
    EXPECT_EQ(app.Harness().TryFind("ThingA"), nullptr);
    // Five frames are stepped and at least four must be counted, so one frame without a count
    // during the scene change is accepted.
    EXPECT_GE(framesCounted, before + 4);
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(app.Resolve<IRunnerCoroutine>(), runner);
    // Searching by type would also turn up a second host made by the new scene, which comparing
    // the resolved pointers alone would not reveal.
    auto hosts = GameObject::FindObjectsOfType<CoroutineRunner>();
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_TRUE(hosts[0]->gameObject().IsPersistent());
}

TEST(SceneLoader, NightsMapToTheEightLevelScenes) {
    // Nights outside 1 to 8 are clamped to the nearest end: -3 and 0 give Level_1, while 9 and 15
    // give Level_8.
    const std::pair<int, const char*> cases[] = {{-3, "Level_1"}, {0, "Level_1"}, {1, "Level_1"},
                                                 {2, "Level_2"},  {7, "Level_7"}, {8, "Level_8"},
                                                 {9, "Level_8"},  {15, "Level_8"}};
    for (const auto& [night, scene] : cases)
        EXPECT_EQ(SceneLoaderService::LevelSceneName(night), scene) << night;
}

TEST(SceneLoader, TheSelectedNightLoadsItsSceneAndTheBossSidePlaysTheLast) {
    // Empty scenes where the game has none of that name yet.
    for (const char* name : {"Level_3", "Level_8", "Menu", "MemonCombatScene", "ExperimentalScene"})
        if (!SceneRegistry::Has(name)) SceneRegistry::Register(name, [] {});
    GameApp app;
    std::vector<std::string> loaded;
    auto sub =
        app.GetEngine().SceneLoaded.Subscribe([&](const std::string& name) { loaded.push_back(name); });
    auto stats = app.Resolve<IStatsService>();
    auto preGame = app.Resolve<IPreGameCoreService>();
    auto loader = app.Resolve<ISceneLoaderService>();

    // Night 3 gives Level_3 while no boss is set. Once a boss is chosen, the same call gives
    // Level_8 although the selected night has not changed. Each request gets a frame before the
    // next, so that the names arrive one by one in the order compared at the end.
    preGame->SelectNextLevelGame(3);
    loader->LoadCurrentSelectedLevel();
    app.Harness().Frames(1);
    stats->SetCurrentBoss(TypeBoss::Noki);
    loader->LoadCurrentSelectedLevel();
    app.Harness().Frames(1);
    loader->LoadMenu();
    app.Harness().Frames(1);
    loader->LoadCombatMemonScene();
    app.Harness().Frames(1);
    loader->LoadTestScene();
    app.Harness().Frames(1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level_3", "Level_8", "Menu", "MemonCombatScene",
                                                "ExperimentalScene"}));
}

TEST(Wiring, ASceneLoaderOfTheClockStartsTheDownloadOnTheRoutineHost) {
    GameApp app({StubHttpClient::Answer("1735689600")});
    Engine& engine = app.GetEngine();
    // The mark ties this call to EndConstruction. The object and its component both have to be
    // created between the two.
    size_t mark = engine.BeginConstruction();
    GameObject* loader = GameObject::Create("LoaderGlobalTime");
    loader->AddComponent<LoaderGlobalTime>();
    engine.EndConstruction(mark, true);  // injected, then awoken
    auto clock = app.Resolve<IGlobalTimeService>();
    EXPECT_FALSE(clock->IsCompleteLoaded());
    // The download survives the loader's scene going away.
    Destroy(loader);
    // The clock waits half a second of game time before its first request, so 0.6 s covers that
    // wait and the pickup of the stubbed answer. Less than a whole second passes after the answer,
    // which is why the exact value can be expected below.
    app.Harness().Advance(0.6);
    EXPECT_TRUE(clock->IsCompleteLoaded());
    EXPECT_EQ(clock->GetServerTimeUtcSeconds(), 1735689600);
}

TEST(Input, DirectionFollowsTheRegisteredJoystickUntilItIsGone) {
    GameApp app;
    auto input = app.Resolve<IInputService>();
    EXPECT_EQ(input->Direction(), Vector2{});
    GameObject* stick = GameObject::Create("Joystick");
    auto& joystick = stick->AddComponent<Joystick>();
    input->RegisterJoystick(&joystick);
    // This vector already has length 1 and comes back unchanged. The next one, (3, 4), has length
    // 5 and must be scaled down to length 1, within float rounding.
    joystick.SetDirection({0.6f, -0.8f});
    EXPECT_EQ(input->Direction(), (Vector2{0.6f, -0.8f}));
    joystick.SetDirection({3, 4});
    EXPECT_NEAR(input->Direction().Length(), 1.0f, 1e-6);

    GameObject* other = GameObject::Create("Other");
    auto& second = other->AddComponent<Joystick>();
    // A new registration replaces the old one. The first stick is still pushed to (3, 4), so a
    // zero direction shows that it is no longer read.
    input->RegisterJoystick(&second);
    EXPECT_EQ(input->Direction(), Vector2{});
    // The stick is pushed before its object is destroyed, so the zero read afterwards cannot come
    // from a stick at rest. It also shows that the first stick does not take over again.
    second.SetDirection({0, 1});
    Destroy(other);
    app.Harness().Frames(1);
    EXPECT_EQ(input->Direction(), Vector2{});
}

}  // namespace
}  // namespace nk
