// The start-up scene as a player meets it: the language chosen before the first screen and the
// network clock started, on a first start and on later ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/driver/LaunchOptions.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StubHttpClient.h"
#include "engine/platform/TimeZone.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/ITranslateService.h"
#include "game/data/LoadSaveService.h"
#include "game/frame/Boot.h"
#include "game/frame/EntryPointGame.h"
#include "game/save/SaveTestSupport.h"
#include "game/ui/IUIFactoryService.h"
#include "support/GameHarness.h"
#include "support/ScopedEnv.h"
#include "support/Welcome.h"

namespace nk {
namespace {

// Later than the device time by 35689600 seconds, so an assertion on the clock's reading tells
// which of the two sources it used.
constexpr int64_t kNetworkTime = 1735689600;  // 2025-01-01 00:00:00 UTC
constexpr int64_t kDeviceTime = 1700000000;   // 2023-11-14 22:13:20 UTC
constexpr const char* kInformationTitle = "RootUI/InformationWindow/Panel/TextTitle";

// A device's language as its environment gives it; what is not named is unset.
struct Locale {
    const char* setting = nullptr;
    const char* lang = nullptr;
};

// Made before the harness and the game, so the variables are in place when the language is chosen.
// LC_ALL and LC_MESSAGES are cleared because by the usual locale rules they outrank LANG, and the
// machine's own values could otherwise decide a test.
class DeviceLocale {
public:
    explicit DeviceLocale(const Locale& locale)
        : _setting(DeviceLanguage::SettingName, locale.setting),
          _all("LC_ALL", nullptr),
          _messages("LC_MESSAGES", nullptr),
          _lang("LANG", locale.lang) {}

private:
    ScopedEnv _setting, _all, _messages, _lang;
};

// Counts the clock's requests and fails each as with no network.
class CountingOfflineClient final : public IHttpClient {
public:
    std::shared_ptr<HttpRequest> Get(const std::string& url, double timeout) override {
        // Stamped in engine time, in microseconds, before the request is passed on. The gaps in
        // the list therefore follow the time a test advances, not real time.
        requestedAt.push_back(Engine::Current().TimeMicros());
        return _offline->Get(url, timeout);
    }
    std::vector<int64_t> requestedAt;

private:
    std::shared_ptr<StubHttpClient> _offline = StubHttpClient::Offline();
};

// The game started the way BootGame starts it, with its language events heard from before the
// start-up scene is built.
class StartedGame {
public:
    // The order matters. The subscription and the count of writes have to be in place before
    // LoadScene, because the scene chooses and saves the language while it is being built, before
    // a frame has run.
    explicit StartedGame(GameHarness& harness, std::shared_ptr<IHttpClient> http = StubHttpClient::Offline())
        : _harness(harness) {
        _container = EntryPointGame::Install(harness.GetEngine(), {std::move(http)});
        translate = _container->Resolve<ITranslateService>();
        save = _container->Resolve<LoadSaveService>();
        clock = _container->Resolve<IGlobalTimeService>();
        _changed = translate->ChangedLanguage.Subscribe([this](SystemLanguage l) { events.push_back(l); });
        _writesBefore = save->Writes().written;  // a first start has already written the defaults
        harness.LoadScene(kLoadingScene);
    }
    // The engine's pointer is cleared before the container is destroyed, so the engine is not left
    // pointing at a dead container. The harness is held by reference and must outlive this object.
    ~StartedGame() {
        _harness.GetEngine().SetContainer(nullptr);
        _container.reset();
    }
    // The language handler captures this object's address, so a copy or a move would leave it
    // writing to the wrong events list.
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    // Runs until the menu is up (past the first start's welcome window, as the player goes on),
    // then opens a window whose title is a text of the game's.
    std::string InformationTitleInMenu() {
        // Steps one frame at a time and stops at the menu, or gives up after 50 frames. The scene
        // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
        PassWelcome(_harness);
        for (int i = 0; i < 50 && _harness.GetEngine().ActiveSceneName() != "Menu"; ++i) _harness.Frames(1);
        EXPECT_EQ(_harness.GetEngine().ActiveSceneName(), "Menu");
        _container->Resolve<IUIFactoryService>()->ShowInformationWindow("text");
        return ScriptDriver::LabelOf(_harness.Find(kInformationTitle)).value_or("<no label>");
    }

    std::shared_ptr<ITranslateService> translate;
    std::shared_ptr<LoadSaveService> save;
    std::shared_ptr<IGlobalTimeService> clock;
    std::vector<SystemLanguage> events;
    // The service's counter is cumulative, so the writes made before the scene was loaded are
    // subtracted.
    int SavesSinceStart() const { return save->Writes().written - _writesBefore; }

private:
    int _writesBefore = 0;
    GameHarness& _harness;
    std::unique_ptr<Container> _container;
    // Declared last and so destroyed first, while the events list its handler fills and the
    // service it listens to still exist.
    Subscription _changed;
};

class Startup : public ::testing::Test {
protected:
    Startup() {
        auto& launch = LaunchOptions::Current();
        // Launch options, wall clock, time zone and language override are process-wide. They are
        // set anew for each test so that nothing carries over from the one before. Tests that want
        // a network switch offline off themselves, before they boot.
        launch = LaunchOptions{};
        launch.headless = true;
        launch.offline = true;
        launch.seed = 7;
        // The wall clock is given in microseconds and stands still. Any movement seen in the
        // game's clock therefore comes from engine time.
        Platform::SetWallClock([] { return kDeviceTime * 1000000; });
        TimeZone::SetStandardOffsetSeconds(0);
        DeviceLanguage::SetOverride(std::nullopt);
    }
    ~Startup() override {
        LaunchOptions::Current() = LaunchOptions{};
        Platform::SetWallClock({});
        TimeZone::SetStandardOffsetSeconds(std::nullopt);
    }
};

struct FirstStartCase {
    const char* name;
    Locale locale;
    SystemLanguage chosen;
    const char* title;  // the information window's title in that language
    const char* logged;
};

TEST_F(Startup, AFirstStartChoosesTheDeviceLanguageBeforeTheMenu) {
    using L = SystemLanguage;
    // A language the game has is taken as it is. German is not among them, so English is chosen
    // while the log still names DE. With nothing set the device counts as EN, and the setting "ru"
    // wins over a LANG of de_DE.
    const FirstStartCase cases[] = {
        {"listed",
         {nullptr, "ru_RU.UTF-8"},
         L::Russian,
         "Информация",
         "language Русский chosen; the device's is RU"},
        {"not listed",
         {nullptr, "de_DE.UTF-8"},
         L::English,
         "Information",
         "language English chosen; the device's is DE"},
        {"nothing set",
         {nullptr, nullptr},
         L::English,
         "Information",
         "language English chosen; the device's is EN"},
        {"the setting over the locale",
         {"ru", "de_DE.UTF-8"},
         L::Russian,
         "Информация",
         "language Русский chosen; the device's is RU"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceLocale device(c.locale);
        GameHarness harness(7);
        // Captures from before the scene is loaded, since the line about the chosen language is
        // logged during that load.
        LogCapture log;
        StartedGame game(harness);
        EXPECT_TRUE(log.Contains(c.logged));
        // chosen as the start-up scene is built: before its first frame
        EXPECT_EQ(game.translate->CurrentLanguage(), c.chosen);
        EXPECT_EQ(game.events, std::vector<SystemLanguage>{c.chosen});
        EXPECT_EQ(game.SavesSinceStart(), 2) << "the language, then the welcome window shown";
        auto onDisk = LoadSaveService::ReadFile(test::SavePath());
        // An ASSERT, because the next line dereferences the data and must not run when the file
        // could not be read.
        ASSERT_TRUE(onDisk.data);
        EXPECT_EQ(onDisk.data->LangId, static_cast<int>(c.chosen));
        // Comes last because it passes the welcome window and runs frames, while the checks above
        // describe the state straight after the load.
        EXPECT_EQ(game.InformationTitleInMenu(), c.title);
    }
}

TEST_F(Startup, ALaterStartKeepsTheSavedLanguageWithoutSavingOrTelling) {
    // The save is carried over as raw bytes, because the first game and its harness are gone
    // before the second start is set up.
    std::string firstSave;
    {
        DeviceLocale russian({nullptr, "ru_RU.UTF-8"});
        GameHarness harness(7);
        StartedGame game(harness);
        ASSERT_EQ(game.translate->CurrentLanguage(), SystemLanguage::Russian);
        firstSave = test::ReadBytes(test::SavePath());
    }
    // The device has changed its language since: the saved choice stands.
    DeviceLocale german({nullptr, "de_DE.UTF-8"});
    GameHarness harness(7);
    // Written after the new harness is made and before the game starts, so that the game finds a
    // save and treats this as a later start.
    test::WriteBytes(test::SavePath(), firstSave);
    LogCapture log;
    StartedGame game(harness);
    // This fragment is common to the lines a first start logs, such as "language Русский chosen;
    // the device's is RU", so its absence shows that no choice was made.
    EXPECT_FALSE(log.Contains(" chosen; "));
    EXPECT_EQ(game.translate->CurrentLanguage(), SystemLanguage::Russian);
    EXPECT_TRUE(game.events.empty());
    EXPECT_EQ(game.SavesSinceStart(), 0);
    EXPECT_EQ(game.InformationTitleInMenu(), "Информация");
}

TEST_F(Startup, WithANetworkTimeTheClockReadsItOnceLoaded) {
    auto& launch = LaunchOptions::Current();
    launch.offline = false;
    launch.networkTime = kNetworkTime;
    GameHarness harness(7);
    WriteShownSave(test::SavePath());  // a later start: the menu does not wait for the player
    BootGame(harness.GetEngine());
    auto clock = harness.GetEngine().GetContainer()->Resolve<IGlobalTimeService>();
    EXPECT_FALSE(clock->IsCompleteLoaded());
    EXPECT_EQ(clock->GetCurrentDateTime().UnixSeconds(), kDeviceTime);

    harness.Advance(0.9);  // the first attempt waits half a second
    ASSERT_TRUE(clock->IsCompleteLoaded());
    EXPECT_EQ(harness.GetEngine().ActiveSceneName(), "Menu");
    EXPECT_EQ(clock->GetServerTimeUtcSeconds(), kNetworkTime);
    // The wall clock is frozen, so these three seconds can only come from engine time added to the
    // network time: 1735689600 becomes 1735689603.
    harness.Advance(3);
    EXPECT_EQ(clock->GetServerTimeUtcSeconds(), kNetworkTime + 3);
    EXPECT_EQ(clock->GetCurrentDateTime().UnixSeconds(), kNetworkTime + 3);
}

// The first block boots with the default client and checks the outcome. The second repeats the
// start with a counting client to see how often, and how far apart, the clock asks.
TEST_F(Startup, OfflineTheClockKeepsDeviceTimeAfterFiveAttempts) {
    {
        GameHarness harness(7);
        BootGame(harness.GetEngine());
        auto clock = harness.GetEngine().GetContainer()->Resolve<IGlobalTimeService>();
        harness.Advance(10);
        EXPECT_FALSE(clock->IsCompleteLoaded());
        EXPECT_EQ(clock->GetCurrentDateTime().UnixSeconds(), kDeviceTime);
    }
    auto http = std::make_shared<CountingOfflineClient>();
    GameHarness harness(7);
    StartedGame game(harness, http);
    // Long enough for a sixth attempt to show up if the clock did not stop at five.
    harness.Advance(20);
    ASSERT_EQ(http->requestedAt.size(), 5u);
    // Five requests give four gaps, each at least 500000 microseconds, which is half a second.
    for (size_t i = 1; i < http->requestedAt.size(); ++i)
        EXPECT_GE(http->requestedAt[i] - http->requestedAt[i - 1], 500000) << i;
    EXPECT_FALSE(game.clock->IsCompleteLoaded());
    EXPECT_EQ(game.clock->GetCurrentDateTime().UnixSeconds(), kDeviceTime);
}

}  // namespace
}  // namespace nk
