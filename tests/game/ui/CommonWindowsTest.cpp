/*
 * Drives the shared windows and small UI parts through a running test game and checks what a
 * player would see: labels, active icons, fades, taps and sounds. Windows are opened through the
 * factory, found again by their path under RootUI, and then moved along by advancing time. Timing
 * carries much of the meaning: 0.3 s takes a window past its fade-in, 0.2 s is the length of the
 * fade-out, and a short step lets a destroyed object go. Refs are used where a window may vanish
 * during the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/ButtonInformation.h"
#include "game/ui/FlagsIso.h"
#include "game/ui/IconNotification.h"
#include "game/ui/LoopEmergence.h"
#include "game/ui/NotEnoughCurrencyWindow.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {

using test::UIGame;

class CommonWindowsTest : public ::testing::Test {
protected:
    UIGame game;
};

// One shortage and what the window must show for it. A null icon means that none of the three
// icons may be active.
struct CurrencyCase {
    TypeCurrency currency;
    int has;
    int target;
    int textId;
    const char* counter;
    const char* icon;  // the one icon shown, or none
};

TEST_F(CommonWindowsTest, NotEnoughCurrencyWindowNamesWhatIsShort) {
    // Rubies show the amount missing, 100 - 30 = 70, while the other currencies show what is held
    // against what is needed, such as 2/5.
    const CurrencyCase cases[] = {
        {TypeCurrency::Rubies, 30, 100, 148, "70", "IconRubies"},
        {TypeCurrency::Attempt, 0, 1, 149, "0/1", "IconAttempt"},
        {TypeCurrency::SkipAds, 2, 5, 34, "2/5", nullptr},
        {TypeCurrency::CardsBoss, 3, 10, 34, "3/10", "IconCards"},
    };
    const std::string base = "RootUI/NotEnoughCurrencyWindow/Panel/";
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.currency));
        game.factory->ShowNotEnoughCurrencyWindow(c.currency, c.has, c.target);
        EXPECT_EQ(game.Label(base + "TextDescription"), game.translate->GetTranslate(c.textId));
        EXPECT_FALSE(game.Label(base + "TextDescription").empty());
        EXPECT_EQ(game.Label(base + "Counter/TextCounter"), c.counter);
        // Checks all three icons, so one left on by mistake fails as well. The null test comes
        // first because a std::string cannot be made from a null pointer.
        for (const char* icon : {"IconRubies", "IconAttempt", "IconCards"})
            EXPECT_EQ(game.Find(base + "Counter/" + icon).ActiveSelf(), c.icon && std::string(c.icon) == icon)
                << icon;
        // The next case looks up the same path, so this window must be gone by then.
        Destroy(&game.Find("RootUI/NotEnoughCurrencyWindow"));
        game.Advance(0.02);
    }
}

TEST_F(CommonWindowsTest, CloseRaisesClosedOnceAndEndsTheWindowWhilePaused) {
    game.factory->ShowInformationWindow("Paused");
    Ref<GameObject> window(game.Find("RootUI/InformationWindow"));
    auto* windowBase = window->GetComponent<WindowBase>();
    auto* group = window->GetComponent<CanvasGroup>();
    game.Advance(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << "faded in";

    // With the time scale at 0 the fade-out can finish only if it does not depend on scaled game
    // time.
    game.GetEngine().SetTimeScale(0);
    int closed = 0;
    bool existedWhenClosed = false;
    windowBase->Closed.Add(Owner::Unowned(), [&] {
        ++closed;
        existedWhenClosed = static_cast<bool>(window);
    });
    windowBase->Close();
    // A second Close while the first is under way must not raise Closed again. The count is
    // checked before any time passes, so Closed comes at the start of the fade, not at its end.
    windowBase->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(existedWhenClosed);
    game.Advance(0.1);
    EXPECT_TRUE(window) << "still fading out";
    EXPECT_LT(group->Alpha(), 1.0f);
    // 0.1 + 0.14 = 0.24 s in total, just past the 0.2 s fade.
    game.Advance(0.14);
    EXPECT_FALSE(window) << "gone 0.2 s later, with the game paused";
    game.GetEngine().SetTimeScale(1);
}

TEST_F(CommonWindowsTest, WindowIgnoresTapsOnceClosing) {
    // Static, so the template is registered once and stays registered after the test ends.
    static const TemplateRegistration counting{
        "TestCountingWindow", [](GameObject& root) {
            auto& window = UIBuilder::WindowRoot(root);
            auto& button = UIBuilder::TextButton(root, "ButtonCount", "Count", 0, {0, 0}, {400, 200});
            (void)window;
            (void)button;
        }};
    GameObject* object = game.factory->InstGoOnRootUI("TestCountingWindow");
    int taps = 0;
    object->GetComponentInChildren<Button>()->OnClick.Add(Owner::Unowned(), [&] { ++taps; });
    game.Advance(0.3);
    game.Tap("RootUI/TestCountingWindow/ButtonCount");
    EXPECT_EQ(taps, 1);
    object->GetComponent<WindowBase>()->Close();
    // No time has passed since Close, so the button still exists; the tap has to be refused, not
    // merely miss.
    game.Tap("RootUI/TestCountingWindow/ButtonCount");
    EXPECT_EQ(taps, 1);
}

TEST_F(CommonWindowsTest, EachShowingFadesInAgainAndHideKeepsTheWindow) {
    game.factory->ShowMessageWindow("Again");
    Ref<GameObject> window(game.Find("RootUI/MessageWindow"));
    auto* windowBase = window->GetComponent<WindowBase>();
    game.Advance(0.3);
    windowBase->Hide();
    // Longer than the fade-out, so the hide has finished: the object is inactive but not
    // destroyed, which is what separates Hide from Close.
    game.Advance(0.25);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->ActiveSelf());
    windowBase->Show();
    EXPECT_TRUE(window->ActiveSelf());
    game.Advance(0.02);
    EXPECT_LT(window->GetComponent<CanvasGroup>()->Alpha(), 0.5f) << "fading in from nothing";
    game.Advance(0.3);
    EXPECT_FLOAT_EQ(window->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
}

TEST_F(CommonWindowsTest, HideDuringACloseStillEndsTheWindow) {
    game.factory->ShowMessageWindow("Going");
    Ref<GameObject> window(game.Find("RootUI/MessageWindow"));
    auto* windowBase = window->GetComponent<WindowBase>();
    game.Advance(0.3);
    windowBase->Close();
    // Both calls end in the same fade, so the later Hide could overwrite what happens at its end.
    // The destruction asked for by Close has to win.
    windowBase->Hide();
    game.Advance(0.3);
    EXPECT_FALSE(window) << "a hide must not turn the close into a keep";
}

TEST_F(CommonWindowsTest, ShowDuringAHideKeepsTheWindowShown) {
    game.factory->ShowMessageWindow("Back");
    Ref<GameObject> window(game.Find("RootUI/MessageWindow"));
    auto* windowBase = window->GetComponent<WindowBase>();
    game.Advance(0.3);
    windowBase->Hide();
    game.Advance(0.1);  // half faded out, still active
    windowBase->Show();
    // Long enough for the interrupted hide to have run to its end. Were it still alive, it would
    // have switched the window off by now.
    game.Advance(0.3);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_FLOAT_EQ(window->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
}

TEST_F(CommonWindowsTest, LabelsFollowALanguageChangeWithoutReopening) {
    game.factory->ShowInformationWindow("text");
    const std::string title = "RootUI/InformationWindow/Panel/TextTitle";
    EXPECT_EQ(game.Label(title), "Information");
    // The labels are read again with no time advanced, so the change must reach an open window at
    // once.
    game.translate->SetLanguageByPositionInData(1);
    EXPECT_EQ(game.Label(title), "Информация");
    EXPECT_EQ(game.Label("RootUI/InformationWindow/Panel/ButtonOk/Label"), "ОК");
}

TEST_F(CommonWindowsTest, InformationButtonOpensItsText) {
    auto& object = game.factory->GetRootTransform().GetGameObject().AddChild("Info");
    UIBuilder::Place(object, {0, 0}, {200, 200});
    object.AddComponent<Image>();
    object.AddComponent<Button>();
    size_t mark = game.GetEngine().BeginConstruction();
    auto& info = object.AddComponent<ButtonInformation>(195);
    // The services are handed over by hand between BeginConstruction and EndConstruction, so the
    // component has them before its construction is completed.
    info.Construct(game.translate, game.factory);
    game.GetEngine().EndConstruction(mark, false);
    game.Advance(0.1);
    game.Tap(object);
    EXPECT_EQ(game.Label("RootUI/InformationWindow/Panel/TextInformation"),
              game.translate->GetTranslate(195));
}

struct ProgressCase {
    int current, max;
    float fill;
    const char* label;
};

TEST_F(CommonWindowsTest, ProgressBarFillsAndCounts) {
    auto& object = GameObject::Create("Bar", &game.factory->GetRootTransform())->AddChild("Fill");
    auto& fill = object.AddComponent<Image>();
    fill.SetFilled(FillMethod::Horizontal, 1);
    auto& label = object.AddChild("Count").AddComponent<Text>();
    auto& bar = object.AddComponent<ProgressBar>(&fill, &label);
    const ProgressCase cases[] = {
        {3, 10, 0.3f, "3/10"}, {10, 10, 1.0f, "10/10"}, {0, 0, 0.0f, "0/0"}, {5, 0, 0.0f, "5/0"}};
    for (const auto& c : cases) {
        // The bar takes the maximum first, the reverse of the order in ProgressCase. A maximum of
        // 0 must give an empty bar instead of a division by zero, even for 5/0.
        bar.OnUpdate({c.max, c.current});
        EXPECT_FLOAT_EQ(fill.FillAmount(), c.fill) << c.label;
        EXPECT_EQ(label.GetText(), c.label);
    }
}

// A code that is not in the list falls back to the _unknown sprite, so text with path parts in it
// never becomes part of a sprite path.
TEST(FlagsIsoTest, OnlyListedFlagsAreLookedUp) {
    struct Case {
        const char* iso;
        const char* sprite;
    };
    const Case cases[] = {
        {"RU", "FlagsIso/RU"},
        {"EN", "FlagsIso/EN"},
        {"XX", "FlagsIso/_unknown"},
        {"ru", "FlagsIso/_unknown"},  // names match exactly
        {"", "FlagsIso/_unknown"},
        {"../FlagsIso/RU", "FlagsIso/_unknown"},
        {"RU/../../x", "FlagsIso/_unknown"},
    };
    for (const auto& c : cases) EXPECT_EQ(FlagsIso::GetFlagByIso(c.iso), c.sprite) << c.iso;
    const auto& names = FlagsIso::GetAllNameFlag();
    EXPECT_NE(std::find(names.begin(), names.end(), "RU"), names.end());
    // The fallback is a sprite but not a flag, so it must not appear among the names on offer.
    EXPECT_EQ(std::find(names.begin(), names.end(), "_unknown"), names.end());
}

TEST_F(CommonWindowsTest, NotificationBadgePulsesFromItsOwnScale) {
    auto* badge = GameObject::Create("Badge", &game.factory->GetRootTransform());
    badge->transform().SetLocalScale(2.0f);
    badge->AddComponent<IconNotification>();
    float largest = 0;
    // Each round runs 20 x 0.02 = 0.4 s and then switches the badge off wherever the pulse happens
    // to be. A badge that took its current scale as the new base would grow from round to round
    // and break the upper bound of 2.4, which is 1.2 times its own 2.0.
    for (int round = 0; round < 6; ++round) {
        for (int frame = 0; frame < 20; ++frame) {
            game.Advance(0.02);
            largest = std::max(largest, badge->transform().LocalScale().x);
        }
        badge->SetActive(false);  // stopped where it is, mid-pulse
        game.Advance(0.1);
        badge->SetActive(true);
        EXPECT_FLOAT_EQ(badge->transform().LocalScale().x, 2.0f) << "each showing starts from its scale";
    }
    EXPECT_GT(largest, 2.2f);
    EXPECT_LE(largest, 2.4f + 1e-4f);
}

TEST_F(CommonWindowsTest, BlinkingLoopStartsOnceAndStopsHidden) {
    auto* tile = GameObject::Create("Plus");
    auto& sprite = tile->AddComponent<SpriteRenderer>("plus");
    auto& loop = tile->AddComponent<LoopEmergence>(&sprite, 0.8f, 0.4f);
    loop.StopLoop();  // nothing runs: nothing changes
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 1.0f);
    int before = Tweens::ActiveCount();
    loop.StartLoop();
    loop.StartLoop();
    // Two starts may add just one tween; a second one would fight over the same alpha.
    EXPECT_EQ(Tweens::ActiveCount(), before + 1);
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 0.0f);
    game.Advance(0.2);
    EXPECT_GT(sprite.GetColor().a, 0.0f);
    EXPECT_LE(sprite.GetColor().a, 0.8f + 1e-5f);
    loop.StopLoop();
    EXPECT_FALSE(loop.IsLooping());
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 0.0f);
    // Time passes after the stop to show that no leftover tween still writes the alpha.
    game.Advance(0.2);
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 0.0f);
}

TEST_F(CommonWindowsTest, ClickSoundsOnlyForButtons) {
    Resources::Instantiate(ButtonClickSound::TemplatePath);
    auto& root = game.factory->GetRootTransform().GetGameObject();
    auto& picture = root.AddChild("Picture");
    // Picture spans x from -400 to -200 and the button from 200 to 400, so each tap can hit only
    // one of them.
    UIBuilder::Place(picture, {-300, 0}, {200, 200});
    picture.AddComponent<Image>();
    UIBuilder::TextButton(root, "Button", "Go", 0, {300, 0}, {200, 200});
    game.Advance(0.1);
    AudioDevice::Recorder().Clear();
    auto clicks = [] {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise, so other sounds do not count.
        for (auto& start : AudioDevice::Recorder().Starts()) count += start.ClipName == "Click";
        return count;
    };
    game.Tap("RootUI/Picture");
    EXPECT_EQ(clicks(), 0);
    game.Tap("RootUI/Button");
    EXPECT_EQ(clicks(), 1);
    game.app.Harness().LoadScene(UIGame::SceneName);
    EXPECT_NE(game.TryFind("ButtonClickSound"), nullptr) << "kept across scenes";
}

}  // namespace
}  // namespace nk
