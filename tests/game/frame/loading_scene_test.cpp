// The loading scene as a player meets it: the bar that follows the balance downloads, the menu held
// until they have all reported, the first start's welcome window and its documents, and the cloud
// SDK's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/core/Screen.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/sdk/CloudSdk.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/ITranslateService.h"
#include "game/data/LoadSaveService.h"
#include "game/frame/LoadingBar.h"
#include "game/frame/LoadingGame.h"
#include "game/frame/UserDocumentationWindow.h"
#include "game/frame/WelcomeWindow.h"
#include "game/online/LoadingCloudBalance.h"
#include "support/GameApp.h"
#include "support/KeepShot.h"
#include "support/ScopedEnv.h"
#include "support/Welcome.h"
#include "tests/game/online/remote_tables_support.h"

namespace nk {
namespace {

constexpr const char* kWelcome = "RootUI/WelcomeWindow";
constexpr const char* kDocumentation = "RootUI/UserDocumentationWindow";
constexpr const char* kBarLabel = "RootUI/LoadingBar/TextProgress";

// Six tables, so each report is worth a sixth of the bar. The order matters to the bar test, which
// holds tables back from the end of this list.
const TypeBalance kNormalTables[] = {TypeBalance::BuildingUpgradePrices, TypeBalance::ConditionsBuilding,
                                     TypeBalance::LevelsBoss, TypeBalance::BuildingUpgradeValue,
                                     TypeBalance::OtherBalance, TypeBalance::NightBalance};

// One start of the real game on the loading scene: online against a sheet server that answers
// every table with its built-in text (each table can be held back), or offline with no tables to
// download; a first start or a later one.
class LoadingStart {
public:
    enum class Network { Online, Offline };

    // Sets the start up without loading the scene, so a test can still hold tables back or begin
    // capturing the log before it calls Load.
    LoadingStart(Network network, GameApp::Start start)
        : _remote(network == Network::Online ? std::make_optional<RemoteTables>() : std::nullopt),
          server(std::make_shared<SheetServer>()),
          app(EntryPointGame::Options{server}, 1, start) {
        server->AnswerBuiltIn();
        _menuLoads = app.GetEngine().SceneLoaded.Subscribe([this](const std::string& name) {
            if (name == "Menu") ++menuLoads;
        });
    }

    void Load() { app.Harness().LoadScene("Loading"); }
    void Frames(int count) { app.Harness().Frames(count); }
    void Advance(double seconds) { app.Harness().Advance(seconds); }
    std::string Scene() { return app.GetEngine().ActiveSceneName(); }
    bool Open(const std::string& path) {
        GameObject* object = app.Harness().TryFind(path);
        // A window already marked for destruction counts as closed, even though the object can
        // still be found.
        return object && object->ActiveInHierarchy() && !object->IsDestroyPending();
    }
    std::string Label(const std::string& path) {
        GameObject* object = app.Harness().TryFind(path);
        auto label = object ? ScriptDriver::LabelOf(*object) : std::nullopt;
        // A missing object and an object without a label both give a text with the path in it, so
        // a failed comparison says where it looked.
        return label.value_or("<no label at " + path + ">");
    }
    float BarFill() {
        auto* bar = GameObject::FindObjectOfType<LoadingBar>();
        // Returns -1 when there is no bar or no fill image, a value outside the range 0 to 1 that
        // cannot be taken for an empty bar.
        return bar && bar->ProgressFill() ? bar->ProgressFill()->FillAmount() : -1.0f;
    }
    // A player's tap, once the window it is on has faded in.
    void Tap(const std::string& path) {
        Advance(0.3);
        GameObject* object = app.Harness().TryFind(path);
        ASSERT_NE(object, nullptr) << path;
        auto point = ScriptDriver::CenterOf(*object);
        ASSERT_TRUE(point) << path;
        ScriptDriver::TapAt(app.GetEngine(), *point);
    }
    // The save file as it is on disk now.
    UserData Saved() {
        auto read = LoadSaveService::ReadFile(LoadSaveService::FilePath());
        // A failed read is recorded and default data is returned, so the calling test carries on
        // to its other checks.
        EXPECT_TRUE(read.data) << read.error;
        return read.data.value_or(UserData{});
    }

private:
    // Declared ahead of the server and the app so that it is built before them and destroyed after
    // them. Offline it stays empty.
    std::optional<RemoteTables> _remote;

public:
    std::shared_ptr<SheetServer> server;
    GameApp app;
    int menuLoads = 0;

private:
    // Declared last so that it is destroyed before the app it listens to and the counter its
    // handler raises.
    Subscription _menuLoads;
};

using Network = LoadingStart::Network;
using Start = GameApp::Start;

TEST(LoadingScene, OnAFirstStartOnlineTheFullBarWaitsForContinue) {
    LoadingStart start(Network::Online, Start::First);
    // Held before Load, since the downloads start with the scene and a later hold could miss the
    // table.
    start.server->Hold(TypeBalance::OtherBalance);
    start.Load();
    EXPECT_TRUE(start.Open(kWelcome));
    EXPECT_TRUE(start.Saved().ShownPrivacy) << "saved as soon as the window is shown";
    start.Advance(0.5);
    // Five of six reports are in: 500 / 6 is 83.3, shown without its fraction as 83.
    EXPECT_EQ(start.Label(kBarLabel), "83/100");
    // the last report comes while the window is up
    start.server->Release(TypeBalance::OtherBalance);
    start.Advance(2);
    EXPECT_EQ(start.Label(kBarLabel), "100/100");
    EXPECT_EQ(start.Scene(), "Loading") << "the menu waits for the player";
    EXPECT_TRUE(start.Open(kWelcome));

    start.Tap(std::string(kWelcome) + "/Panel/ButtonContinue");
    start.Frames(2);
    EXPECT_EQ(start.Scene(), "Menu");
    // The extra second gives a second load of the menu time to happen, so the count of one below
    // shows that the button and the last report do not both bring it.
    start.Advance(1);
    EXPECT_EQ(start.menuLoads, 1);
}

// The mirror of the test before. The menu needs both the last report and the button, and whichever
// comes second has to bring it.
TEST(LoadingScene, ContinuePressedBeforeTheLastReportLetsThatReportBringTheMenu) {
    LoadingStart start(Network::Online, Start::First);
    start.server->Hold(TypeBalance::OtherBalance);
    start.Load();
    start.Tap(std::string(kWelcome) + "/Panel/ButtonContinue");
    start.Advance(1);
    EXPECT_EQ(start.Scene(), "Loading") << "a table is still coming";
    EXPECT_FALSE(start.Open(kWelcome)) << "the window goes and the bar shows what is left";
    EXPECT_EQ(start.Label(kBarLabel), "83/100");

    start.server->Release(TypeBalance::OtherBalance);
    start.Frames(3);
    EXPECT_EQ(start.Scene(), "Menu");
    start.Advance(1);
    EXPECT_EQ(start.menuLoads, 1);
}

TEST(LoadingScene, OnAFirstStartOfflineTheBarIsFullAtOnceAndContinueBringsTheMenu) {
    LoadingStart start(Network::Offline, Start::First);
    start.Load();
    // before the scene's first frame
    EXPECT_EQ(start.Label(kBarLabel), "100/100");
    EXPECT_FLOAT_EQ(start.BarFill(), 1.0f);
    EXPECT_TRUE(start.Open(kWelcome));
    start.Advance(2);
    EXPECT_EQ(start.Scene(), "Loading");

    start.Tap(std::string(kWelcome) + "/Panel/ButtonContinue");
    start.Frames(1);
    EXPECT_EQ(start.Scene(), "Menu");
    EXPECT_TRUE(start.Saved().ShownPrivacy);
    EXPECT_FALSE(start.Saved().AbTestData.IsDefinitely) << "no membership is drawn offline";
    // Addresses with "gid=" are the ones counted as requests for a table. Other requests the game
    // may make do not fail this check.
    EXPECT_TRUE(start.server->urls.empty() ||
                std::none_of(start.server->urls.begin(), start.server->urls.end(),
                             [](const std::string& url) { return url.find("gid=") != std::string::npos; }))
        << "no table is asked for";
}

TEST(LoadingScene, ALaterStartShowsNoWindowAndTheLastReportBringsTheMenu) {
    LoadingStart start(Network::Online, Start::Returning);
    start.server->Hold(TypeBalance::LevelsBoss);
    start.Load();
    start.Advance(1);
    EXPECT_FALSE(start.Open(kWelcome));
    // With no window to press Continue on, this flag must be false, or the last report would leave
    // the player on the loading scene.
    EXPECT_FALSE(LoadingGame::WaitingForContinue());
    EXPECT_EQ(start.Scene(), "Loading");

    start.server->Release(TypeBalance::LevelsBoss);
    start.Frames(3);
    EXPECT_EQ(start.Scene(), "Menu");
    EXPECT_EQ(start.menuLoads, 1);
}

TEST(LoadingScene, TheBarCountsTheReportsAndOnlyTheSixthBringsTheMenu) {
    struct Case {
        int held;  // tables kept back, from the end of the list
        const char* label;
        float fill;
    };
    // With five held, one report gives 100 / 6, cut to 16. With three held it is 50, and with one
    // held 83.
    const Case cases[] = {
        {5, "16/100", 0.16f}, {3, "50/100", 0.5f}, {1, "83/100", 0.83f},
        {0, nullptr, 1.0f},  // the menu takes the scene in the frame of the last report
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        LoadingStart start(Network::Online, Start::Returning);
        // Counts down from index 5, so one held table is NightBalance, and five held leave
        // BuildingUpgradePrices as the single report.
        for (int i = 0; i < c.held; ++i) start.server->Hold(kNormalTables[5 - i]);
        start.Load();
        start.Advance(1);
        // A null label marks the case where the menu has replaced the loading scene, so there is
        // no bar left to look at.
        if (!c.label) {
            EXPECT_EQ(start.Scene(), "Menu");
            continue;
        }
        auto* balance = GameObject::FindObjectOfType<LoadingCloudBalance>();
        ASSERT_NE(balance, nullptr);
        EXPECT_EQ(balance->CurrentLoaded(), 6 - c.held);
        EXPECT_EQ(start.Label(kBarLabel), c.label);
        // The fill follows the percent already cut to a whole number: one report gives 0.16 and
        // not 0.1667.
        EXPECT_NEAR(start.BarFill(), c.fill, 1e-6);
        EXPECT_EQ(start.Scene(), "Loading") << "held while a table is still coming";
    }
}

TEST(LoadingScene, TheBarShowsThePercentAndKeepsWithinTheWhole) {
    // Load is not called here. The start supplies a running engine, and the bar is created from
    // its template on its own.
    LoadingStart start(Network::Offline, Start::Returning);
    GameObject* object = Resources::Instantiate(LoadingBar::TemplatePath);
    auto* bar = object->GetComponent<LoadingBar>();
    const std::pair<int, const char*> cases[] = {{0, "0/100"}, {16, "16/100"}, {83, "83/100"},
                                                 {100, "100/100"}, {-5, "0/100"}, {250, "100/100"}};
    for (const auto& [percent, label] : cases) {
        bar->SetValue(percent);
        EXPECT_EQ(bar->ProgressText()->GetText(), label) << percent;
        // Compared with the bar's own Value and not the number passed in, because -5 and 250 are
        // brought to 0 and 100 before they are shown.
        EXPECT_FLOAT_EQ(bar->ProgressFill()->FillAmount(), static_cast<float>(bar->Value()) / 100.0f) << percent;
    }
}

// The documentation window of the loading scene, in English.
class Documentation : public ::testing::Test {
protected:
    // The member start is built before this body runs, but the scene is not. The override
    // therefore comes in time, since a first start chooses its language while the scene loads. It
    // is process-wide, so the destructor clears it.
    Documentation() {
        DeviceLanguage::SetOverride(SystemLanguage::English);
        start.Load();
    }
    ~Documentation() override { DeviceLanguage::SetOverride(std::nullopt); }

    UserDocumentationWindow& Window() {
        auto* window = GameObject::FindObjectOfType<UserDocumentationWindow>(true);
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Goes through the app's own service, so an expected title follows the language the game is
    // showing at that moment.
    std::string Translate(int id) { return start.app.Resolve<ITranslateService>()->GetTranslate(id); }

    LoadingStart start{Network::Offline, Start::First};
};

TEST_F(Documentation, RunShowsTheDocumentsTitleAndItsWholeText) {
    struct Case {
        UserDocumentationType type;
        // The id of the title's translation, not the text itself.
        int title;
        const char* resource;
    };
    const Case cases[] = {
        {UserDocumentationType::PrivacyPolicy, 4, "texts/PrivacyPolicy.txt"},
        {UserDocumentationType::RulesOfUse, 5, "texts/RulesOfUse.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        auto& window = Window();
        window.Run(c.type);
        start.Frames(1);
        EXPECT_TRUE(start.Open(kDocumentation));
        EXPECT_EQ(window.TextTitle()->GetText(), Translate(c.title));
        EXPECT_EQ(window.TextDescription()->GetText(), Resources::LoadText(c.resource));
        // the body scrolls, from its top, over a content as tall as the text needs
        ASSERT_NE(window.Content(), nullptr);
        const float needed = UserDocumentationWindow::WrappedTextHeight(
            window.TextDescription()->GetText(), UserDocumentationWindow::kBodyFontSize, 800);
        // Strictly greater: the content must leave some room beyond the wrapped text so that the
        // last lines can be scrolled fully into view.
        EXPECT_GT(window.Content()->Size().y, needed);
        EXPECT_FLOAT_EQ(window.Scroll()->VerticalNormalizedPosition(), 1.0f);
    }
    // The loop compares translations with translations, which would also hold if both were wrong.
    // These two lines pin the actual English titles.
    EXPECT_EQ(Translate(4), "Privacy Policy");
    EXPECT_EQ(Translate(5), "Terms of Use");
}

TEST_F(Documentation, AnotherTypeOnlyShowsTheWindow) {
    auto& window = Window();
    // Fills the window with a known document and hides it first, so the later check can tell kept
    // content from new content.
    window.Run(UserDocumentationType::RulesOfUse);
    window.GetWindowBase()->Hide();
    start.Advance(0.5);
    ASSERT_FALSE(start.Open(kDocumentation));
    // A value matching neither document. Run must still open the window but leave its title alone.
    window.Run(static_cast<UserDocumentationType>(7));
    EXPECT_TRUE(start.Open(kDocumentation));
    EXPECT_EQ(window.TextTitle()->GetText(), Translate(5)) << "what it showed stays";
}

TEST_F(Documentation, ReadMoreOpensThePrivacyPolicyTheTabsSwitchAndClosingLetsItOpenAgain) {
    const std::string panel = std::string(kDocumentation) + "/Panel/";
    start.Tap(std::string(kWelcome) + "/Panel/ButtonReadMore");
    EXPECT_TRUE(start.Open(kDocumentation));
    EXPECT_EQ(start.Label(panel + "TextTitle"), "Privacy Policy");
    EXPECT_EQ(Window().TextDescription()->GetText(), Resources::LoadText("texts/PrivacyPolicy.txt"));

    start.Tap(panel + "ButtonRulesOfUse");
    EXPECT_EQ(start.Label(panel + "TextTitle"), "Terms of Use");
    start.Tap(panel + "ButtonPrivacyPolicy");
    EXPECT_EQ(start.Label(panel + "TextTitle"), "Privacy Policy");

    start.Tap(panel + "ButtonOk");
    start.Advance(0.5);
    EXPECT_FALSE(start.Open(kDocumentation));
    EXPECT_TRUE(start.Open(kWelcome)) << "the welcome window still waits";
    // Opening a second time shows that closing left both the window and the welcome window's
    // button usable.
    start.Tap(std::string(kWelcome) + "/Panel/ButtonReadMore");
    EXPECT_TRUE(start.Open(kDocumentation)) << "opened again";
    EXPECT_EQ(start.Scene(), "Loading");
}

TEST_F(Documentation, AMissingDocumentIsAnErrorLineAndAnEmptyBody) {
    LogCapture log;
    // A missing document does not throw: the caller gets an empty string and the reason goes to
    // the log.
    EXPECT_EQ(UserDocumentationWindow::LoadDocument("NoSuchDocument"), "");
    EXPECT_TRUE(log.Contains("The document \"NoSuchDocument\" cannot be shown"));
}

// The check is started by the scene load and answered in the next frame. Whatever the answer, the
// app is created and the menu is reached; a status other than available turns crash reports off
// and logs one error.
TEST(CloudSdkStart, TheCheckAnswersInALaterFrameThenTheAppIsMadeAndCrashReportsFollowTheStatus) {
    struct Case {
        const char* setting;
        bool crashReports;
        const char* error;  // the error line logged, if any
    };
    const Case cases[] = {
        {nullptr, true, nullptr},
        {"available", true, nullptr},
        {"missing", false, "Cloud SDK: could not resolve all dependencies: missing"},
        {"update-required", false, "Cloud SDK: could not resolve all dependencies: update-required"},
        {"disabled", false, "Cloud SDK: could not resolve all dependencies: disabled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        ScopedEnv setting("NK_CLOUD_SDK_DEPENDENCIES", c.setting);
        LoadingStart start(Network::Offline, Start::Returning);
        // Begins after the app is built, so the count of errors below covers the scene load and
        // the frame that follows.
        LogCapture log;
        start.Load();
        auto& sdk = start.app.GetEngine().Local<CloudSdk>();
        EXPECT_EQ(sdk.DefaultInstance(), nullptr) << "the check answers later, on the main thread";
        start.Frames(1);
        ASSERT_NE(sdk.DefaultInstance(), nullptr) << "the app is made whatever the check found";
        EXPECT_EQ(sdk.DefaultInstance()->crashReportCollection, c.crashReports);
        EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error));
        }
        EXPECT_EQ(start.Scene(), "Menu") << "the game goes on either way";
    }
}

TEST(CloudSdkStart, TheAnswerOutlivesTheLoadingScene) {
    LoadingStart start(Network::Offline, Start::Returning);
    start.Load();
    // Swaps scenes without running a frame, so the answer is still pending. It must not depend on
    // objects of the loading scene, which no longer exist when it arrives.
    start.app.Harness().LoadScene("Menu");  // the loading scene is gone before the answer
    auto& sdk = start.app.GetEngine().Local<CloudSdk>();
    start.Frames(1);
    ASSERT_NE(sdk.DefaultInstance(), nullptr);
    EXPECT_TRUE(sdk.DefaultInstance()->crashReportCollection);
}

TEST(CloudSdkStart, AnUnknownStatusIsWarnedAboutOnceAndTakenAsAvailable) {
    ScopedEnv setting("NK_CLOUD_SDK_DEPENDENCIES", "sideways");
    LoadingStart start(Network::Offline, Start::Returning);
    LogCapture log;
    start.Load();
    // Two frames, so that a warning repeated in the frame after the answer would raise the count
    // above one.
    start.Frames(2);
    auto& sdk = start.app.GetEngine().Local<CloudSdk>();
    ASSERT_NE(sdk.DefaultInstance(), nullptr);
    EXPECT_TRUE(sdk.DefaultInstance()->crashReportCollection);
    EXPECT_EQ(sdk.Status(), CloudDependencyStatus::Available);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("NK_CLOUD_SDK_DEPENDENCIES \"sideways\" is not one of available, missing"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Parse itself returns nothing for an unknown word, so treating it as available is decided by
    // its caller. Known words are matched without regard to case or surrounding blanks.
    EXPECT_FALSE(CloudSdk::Parse("sideways"));
    EXPECT_EQ(CloudSdk::Parse(" Update-Required "), CloudDependencyStatus::UpdateRequired);
}

// Headless pictures of the first start's windows; NK_KEEP_SHOTS=DIR keeps them for a look.
class LoadingScreenshot : public Documentation {
protected:
    // Runs after the base constructor, so the scene is already loaded when the screen is reset.
    // The second reset keeps screen changes from reaching later tests.
    LoadingScreenshot() { Screen::Reset(); }
    ~LoadingScreenshot() override { Screen::Reset(); }
    void Shot(const std::string& name) {
        auto file = KeepShot(start.app.GetEngine(), start.app.Harness().DataDir(), name);
        // Shows that a picture of some substance was written, not that it looks right. Layout and
        // cut-off text have to be judged by eye from the kept files.
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }
    void Russian() {
        auto translate = start.app.Resolve<ITranslateService>();
        const auto& languages = translate->LanguageDatas();
        // The service takes a position in its language list and not the enum value, so the
        // position is looked up first. If Russian is not listed nothing changes, and the ASSERT
        // below reports it.
        for (size_t i = 0; i < languages.size(); ++i)
            if (languages[i].SystemLanguage == SystemLanguage::Russian)
                translate->SetLanguageByPositionInData(static_cast<int>(i));
        ASSERT_EQ(translate->CurrentLanguage(), SystemLanguage::Russian);
    }
};

TEST_F(LoadingScreenshot, TheWelcomeAndTheDocumentsRender) {
    start.Advance(0.5);
    Shot("loading-welcome.png");
    start.Tap(std::string(kWelcome) + "/Panel/ButtonReadMore");
    start.Advance(0.5);
    Shot("loading-docs.png");
    // scrolled to the end: the last lines are there and not cut
    Window().Scroll()->SetVerticalNormalizedPosition(0);
    start.Frames(1);
    Shot("loading-docs-end.png");
    start.Tap(std::string(kDocumentation) + "/Panel/ButtonRulesOfUse");
    start.Advance(0.5);
    Shot("loading-rules.png");
}

TEST_F(LoadingScreenshot, TheRussianWelcomeAndTabsFit) {
    // The scene was loaded in English, so this switches the language while the welcome window is
    // already up.
    Russian();
    start.Advance(0.5);
    Shot("loading-welcome-ru.png");
    start.Tap(std::string(kWelcome) + "/Panel/ButtonReadMore");
    start.Advance(0.5);
    Shot("loading-docs-ru.png");
}

}  // namespace
}  // namespace nk
