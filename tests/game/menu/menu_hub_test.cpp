/*
 * Opens the menu scene headless, drives it with taps and simulated time, and checks which windows
 * stand under the UI root, what the labels read and what the player's stats hold. What a test sets
 * before OpenMenu shows how the menu starts; what it changes afterwards shows whether an open menu
 * follows. Advance or Frames runs between a tap and the check on a window, so that the window has
 * time to open or go. Where a loop calls OpenMenu again, the scene is loaded anew but the stats
 * and the save carry over from case to case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/IStatsService.h"
#include "game/data/LoadSaveService.h"
#include "game/economy/IDailyRewardsService.h"
#include "game/economy/IOffersService.h"
#include "game/economy/IShopService.h"
#include "game/economy/OfferConfig.h"
#include "game/economy/OfferContent.h"
#include "game/economy/OfferViewWrapper.h"
#include "game/menu/MenuMediator.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/SettingsWindow.h"
#include "game/ui/WindowBase.h"
#include "support/KeepShot.h"
#include "support/ScopedEnv.h"
#include "tests/game/menu/menu_support.h"

namespace nk {
namespace {

using menu_test::MenuGame;

class MenuHub : public ::testing::Test, public MenuGame {};

// ---- the start-up windows

TEST_F(MenuHub, OfflineNothingOpensAndTheCalendarStaysOffUntilTheTimeArrives) {
    OpenMenu();
    // The fixture starts without network time and no Connect has run. Two seconds is longer than
    // the half second in which the start-up windows open in the tests below.
    Advance(2);
    EXPECT_EQ(Opened("DailyRewardsWindow"), nullptr);
    EXPECT_EQ(Opened("WheelFortuneWindow"), nullptr);
    auto& calendar = Find("RootUI/ButtonDailyRewards");
    EXPECT_FALSE(calendar.GetComponent<Button>()->IsInteractable());
    EXPECT_LT(calendar.GetComponent<CanvasGroup>()->Alpha(), 1.0f);
    // a tap on the dead calendar opens nothing
    Tap("RootUI/ButtonDailyRewards");
    Advance(0.3);
    EXPECT_EQ(Opened("DailyRewardsWindow"), nullptr);

    // the time arrives while the menu is open: the windows follow it, once
    Connect();
    // The reference was taken before Connect and the scene was not reloaded, so this shows the
    // same button being woken in place.
    EXPECT_TRUE(calendar.GetComponent<Button>()->IsInteractable());
    EXPECT_EQ(calendar.GetComponent<CanvasGroup>()->Alpha(), 1.0f);
    ASSERT_NE(Opened("DailyRewardsWindow"), nullptr);
    Connect();
    int daily = 0;
    // Opened returns just the first match, so stacked windows have to be counted over all objects.
    // One that is closing still exists for a while and must not count.
    for (auto* window : GameObject::FindObjectsOfType<WindowBase>())
        if (window->gameObject().Name() == "DailyRewardsWindow" && !window->IsClosing()) ++daily;
    EXPECT_EQ(daily, 1) << "a second download must not stack another daily window";
}

TEST_F(MenuHub, TheDailyWindowComesFirstAndTheWheelOnlyOnceItCloses) {
    // With the time known before the menu starts, both windows are due at once, which is what puts
    // their order to the test.
    Connect();
    OpenMenu();
    Advance(0.5);
    GameObject* daily = Opened("DailyRewardsWindow");
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(Opened("WheelFortuneWindow"), nullptr);
    // Close needs time to finish, and the wheel follows it, so both are looked for half a second
    // later.
    daily->GetComponent<WindowBase>()->Close();
    Advance(0.5);
    EXPECT_EQ(Opened("DailyRewardsWindow"), nullptr);
    EXPECT_NE(Opened("WheelFortuneWindow"), nullptr);
}

TEST_F(MenuHub, WhatOpensWithoutADailyRewardDependsOnTodaysSpin) {
    struct Case {
        const char* name;
        bool spunToday;
        bool wheel;
    };
    for (const Case& c : {Case{"spin due", false, true}, Case{"spun today", true, false}}) {
        SCOPED_TRACE(c.name);
        Connect();
        auto daily = app->Resolve<IDailyRewardsService>();
        // Taking today's reward leaves none ready, which the service reports as -1. Without this
        // the daily window would open first and hide the difference the spin makes. The second
        // pass runs on the same save, with the reward already taken.
        daily->CollectCurrentReward(1);
        ASSERT_EQ(daily->GetReadyNumberReward_f(), -1);
        // The day is written straight into the save before the menu starts. Today's day of the
        // year means the spin is used up; 0 is not today, so the wheel is due.
        save->UserData().WheelFortuneSpinData.LastDayYearCollected =
            c.spunToday ? clock->GetCurrentDateTime().DayOfYear() : 0;
        OpenMenu();
        Advance(0.5);
        EXPECT_EQ(Opened("DailyRewardsWindow"), nullptr);
        EXPECT_EQ(Opened("WheelFortuneWindow") != nullptr, c.wheel);
    }
}

// ---- the play button

TEST_F(MenuHub, PlayOpensTheNightsTheAttemptsWindowOrTheLobby) {
    struct Case {
        const char* name;
        bool boss;
        int attempts;
        const char* opens;
    };
    const Case cases[] = {
        {"survivalist with attempts", false, 3, "SelectLevelPanel"},
        {"survivalist with none", false, 0, "NotEnoughCurrencyWindow"},
        {"survivalist in debt", false, -2, "NotEnoughCurrencyWindow"},
        {"boss with none", true, 0, "MathingWindow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.boss)
            stats->SetCurrentBoss(TypeBoss::Ven);
        else
            stats->SetCurrentSurvivalist(SurvivalistType::Draco);
        // IncCountAttempt adds to the count, so passing target minus current lands on the target
        // whatever the case before left. Going from 0 to -2 passes -2, and from -2 back to 0
        // passes 2.
        stats->IncCountAttempt(c.attempts - stats->CountAttempt());
        OpenMenu();
        Tap("RootUI/ButtonPlay");
        Advance(0.3);
        // All three windows are checked, so a case passes only if its own window opens and the
        // other two stay shut. The boss case has no attempts and still reaches the lobby, so that
        // side is not stopped by the count.
        for (const char* window : {"SelectLevelPanel", "NotEnoughCurrencyWindow", "MathingWindow"})
            EXPECT_EQ(Opened(window) != nullptr, std::string(window) == c.opens) << window;
        if (std::string(c.opens) == "NotEnoughCurrencyWindow") {
            // The debt case has -2 attempts and still reads 0/1, so the raw count must not leak
            // into this label.
            EXPECT_EQ(Label("RootUI/NotEnoughCurrencyWindow/Panel/Counter/TextCounter"), "0/1")
                << "whatever the count, the window asks for one attempt from none";
        }
        EXPECT_EQ(stats->CountAttempt(), c.attempts) << "opening spends nothing";
    }
}

// ---- the buttons reach their windows

TEST_F(MenuHub, EveryMenuButtonOpensItsWindow) {
    Connect();
    OpenMenu();
    // Connecting first makes the calendar usable, but it also lets the start-up windows open by
    // themselves. They are removed before the taps, or they could pass for windows that a button
    // had opened.
    Advance(0.5);
    if (GameObject* daily = Opened("DailyRewardsWindow")) Destroy(daily);
    if (GameObject* wheel = Opened("WheelFortuneWindow")) Destroy(wheel);
    Advance(0.1);
    // a new player has too few memons for the arena: the arena says so in a message
    const std::vector<std::pair<std::string, std::string>> buttons = {
        {"ButtonDailyRewards", "DailyRewardsWindow"}, {"ButtonWheelFortune", "WheelFortuneWindow"},
        {"ButtonTalents", "TalentWindow"},           {"ButtonShop", "ShopWindow"},
        {"ButtonOffers", "ShopWindow"},              {"ButtonFreeRubies", "ShowSimpleRewardAdsWindow"},
        {"ButtonMemonFactory", "MemonsFactoryWindow"}, {"ButtonArena", "MessageWindow"},
        {"ButtonMemonShop", "ExtraMemonShopWindow"}, {"ButtonLeaderboard", "LiederboardWindow"},
        {"ButtonFeedback", "SendFeedbackWindow"},    {"TopBar/ButtonSettings", "SettingsWindow"},
        {"TopBar/ButtonProfile", "ProfileWindow"},   {"TopBar/ButtonRubies", "ShopWindow"},
        {"TopBar/AttemptsPanel", "ShopAttemptsWindow"},
    };
    // The count so far is the baseline: the check after the loop asks that no tap, opening or
    // destruction added a component error.
    const int errors = Log::ComponentErrorCount();
    for (const auto& [button, window] : buttons) {
        SCOPED_TRACE(button);
        Tap("RootUI/" + button);
        Advance(0.3);
        GameObject* opened = Opened(window);
        ASSERT_NE(opened, nullptr) << window;
        // Each window goes before the next tap. Three buttons lead to ShopWindow, so one left
        // standing would let a dead button pass.
        Destroy(opened);
        Advance(0.1);
    }
    EXPECT_EQ(Log::ComponentErrorCount(), errors);
    EXPECT_EQ(Scene(), "Menu");
}

TEST_F(MenuHub, AWindowThatCannotOpenIsLoggedAndTheMenuStays) {
    OpenMenu();
    MenuMediator* hub = MenuMediator::Current();
    ASSERT_NE(hub, nullptr);
    // without its UI root the factory cannot place any window
    GameObject& root = Find("RootUI");
    // The reference to the root was taken by path beforehand, so the tag can be put back later
    // even though a lookup by tag now finds nothing.
    root.SetTag("Untagged");
    LogCapture log;
    const int errors = Log::ComponentErrorCount();
    EXPECT_NO_THROW(hub->ShowStoreWindow());
    EXPECT_NO_THROW(hub->ButtonPlayClicked());
    EXPECT_NO_THROW(hub->ShowLiederboard());
    EXPECT_TRUE(log.Contains("the shop did not open")) << "the failure is told";
    // The tag is restored before time moves on, so the following frames run with a normal root and
    // the error count shows just what the failed calls left behind.
    root.SetTag("RootUI");
    Advance(0.2);
    EXPECT_EQ(Log::ComponentErrorCount(), errors);
    EXPECT_EQ(Scene(), "Menu");
}

// ---- the top bar

TEST_F(MenuHub, TheCurrenciesShowTheirCountsAndFollowThem) {
    // The calls add, so the difference to the current count sets an exact value: 40 rubies here
    // and 3 skips below.
    stats->IncCountRubies(40 - stats->CountRubies());
    stats->IncCountSkipAds(3 - stats->CountSkipAds());
    OpenMenu();
    EXPECT_EQ(Label("RootUI/TopBar/ButtonRubies/CurrencyRubies/CountCurrencyText"), "40");
    EXPECT_EQ(Label("RootUI/TopBar/CurrencySkipAds/CountCurrencyText"), "3");
    // The label sums the cards of all bosses, so the test takes the total first and expects 3 + 4
    // = 7 more. The rubies go from 40 to 40 - 15 = 25. No time passes before the labels are read,
    // so they must follow the change at once.
    const int cards = stats->CountAllCardsBoss();
    stats->IncCountBossCard(TypeBoss::Noki, 3);
    stats->IncCountBossCard(TypeBoss::Ven, 4);
    stats->IncCountRubies(-15);
    EXPECT_EQ(Label("RootUI/TopBar/CurrencyCardsBoss/CountCurrencyText"), std::to_string(cards + 7))
        << "every boss's cards together";
    EXPECT_EQ(Label("RootUI/TopBar/ButtonRubies/CurrencyRubies/CountCurrencyText"), "25");
    stats->IncCountAttempt(2);
    EXPECT_EQ(Label("RootUI/TopBar/AttemptsPanel/CountAttemptText"), std::to_string(stats->CountAttempt()));
}

TEST_F(MenuHub, ADefaultNameBecomesUserAndFourDigitsOnceAndIsKept) {
    struct Case {
        std::string saved;
        bool replaced;
    };
    // Just the exact lower-case word is replaced. A capital letter or an empty name counts as the
    // player's own and stays.
    for (const Case& c : {Case{"default", true}, Case{"Kate", false}, Case{"Default", false}, Case{"", false}}) {
        SCOPED_TRACE(c.saved);
        save->UserData().StatsUserData.UserName = c.saved;
        OpenMenu();
        const std::string name = stats->UserName();
        if (c.replaced) {
            EXPECT_TRUE(std::regex_match(name, std::regex("User[1-9][0-9]{3}"))) << name;
            // Dropping the four letters of User leaves the number. The pattern sets the lower end
            // at 1000 and this line the upper end at 9997.
            EXPECT_LT(std::stoi(name.substr(4)), 9998);
        } else {
            EXPECT_EQ(name, c.saved);
        }
        EXPECT_EQ(Label("RootUI/TopBar/ButtonProfile/TextUserName"), name);
        // the new name is in the save, and a second visit keeps it
        save->Load();
        EXPECT_EQ(stats->UserName(), name);
        // Starting the menu again runs the same replacement, but a name such as User1234 no longer
        // equals the default word, so it must not be drawn a second time.
        OpenMenu();
        EXPECT_EQ(stats->UserName(), name);
    }
}

TEST_F(MenuHub, ANameIsShownAsWrittenNeverAsMarkup) {
    // PlainText leaves out what was taken as markup, so finding the tags in it proves that they
    // are treated as ordinary characters.
    stats->SetUserName("<color=red>Kate</color>");
    OpenMenu();
    EXPECT_EQ(Label("RootUI/TopBar/ButtonProfile/TextUserName"), "<color=red>Kate</color>");
    stats->SetUserName("Bo");
    EXPECT_EQ(Label("RootUI/TopBar/ButtonProfile/TextUserName"), "Bo");
}

// ---- the community link

TEST_F(MenuHub, TheCommunityButtonHandsOnlyAWebLinkToTheBrowser) {
    OpenMenu();
    Tap("RootUI/ButtonCommunity");
    EXPECT_EQ(ButtonCommunity::LastOpenedLink(), ButtonCommunity::DefaultLink);
    const std::string variable = Settings::EnvironmentName(ButtonCommunity::LinkSetting);
    {
        // The variable is set while the menu is already open, so the link has to be read at the
        // tap and not when the scene starts.
        ScopedEnv env(variable.c_str(), "https://chat.nightkeep.invalid/join");
        Tap("RootUI/ButtonCommunity");
        EXPECT_EQ(ButtonCommunity::LastOpenedLink(), "https://chat.nightkeep.invalid/join");
    }
    // LastOpenedLink keeps the last link handed on, so the accepted one above must come first:
    // finding it unchanged shows that these were refused. Plain http is refused as well as the
    // other forms.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "; rm -rf ~", "http://plain.invalid"}) {
        SCOPED_TRACE(bad);
        ScopedEnv env(variable.c_str(), bad);
        LogCapture log;
        Tap("RootUI/ButtonCommunity");
        EXPECT_EQ(ButtonCommunity::LastOpenedLink(), "https://chat.nightkeep.invalid/join") << "nothing handed on";
        EXPECT_TRUE(log.Contains("not an https address"));
    }
}

// ---- timed offers

TEST_F(MenuHub, AnOfferOnSaleStandsWhereTheHouseIsUntilItIsBought) {
    OpenMenu();
    EXPECT_TRUE(Find("RootUI/ImageHouse").ActiveSelf());
    EXPECT_EQ(Find("RootUI/OfferLines").transform().ChildCount(), 0);
    auto offers = app->Resolve<IOffersService>();
    auto config = offers->GetOfferConfigByProductId("conversion.offer.1");
    ASSERT_NE(config, nullptr);
    offers->TestActivateShowOffer("conversion.offer.1");
    Frames(2);
    EXPECT_NE(GameObject::FindObjectOfType<OfferViewWrapper>(), nullptr) << "its window opens";

    // lines are laid when the menu starts
    OpenMenu();
    // Looked up again after the reload, because the container found earlier belonged to the
    // previous load of the scene.
    Transform& lines = Find("RootUI/OfferLines").transform();
    ASSERT_EQ(lines.ChildCount(), 1);
    EXPECT_FALSE(Find("RootUI/ImageHouse").ActiveSelf()) << "the line stands in the house's place";
    Screen::Reset();
    KeepShot(app->GetEngine(), app->Harness().DataDir(), "menu-offer-line.png");
    // a tap on the line buys it, once the store's stand-in has started (it answers within a second)
    Advance(1);
    auto* line = lines.GetChild(0)->GetGameObject().GetComponent<OfferViewWrapper>();
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->Content(), nullptr);
    EXPECT_EQ(line->Content()->ActualPriceText()->PlainText(), "$0.99") << "the store's price, once it has started";
    ClockedGame::Tap(line->TitleText()->gameObject());
    // The store answers within a second, so a second and a half covers the purchase and the
    // removal of the line. The house must then return without another reload.
    Advance(1.5);
    EXPECT_EQ(lines.ChildCount(), 0) << "a bought offer's line goes";
    EXPECT_FALSE(offers->IsAvailableOffer("conversion.offer.1"));
    EXPECT_TRUE(Find("RootUI/ImageHouse").ActiveSelf());
}

// ---- the debug panel

TEST_F(MenuHub, TheDebugPanelShowsOnTopAndItsButtonsGiveTheirAmounts) {
    OpenMenu();
    GameObject& cheat = Find("RootUI/CheatMenu");
    EXPECT_FALSE(cheat.ActiveSelf());
    MenuMediator::ShowCheatMenu();
    ASSERT_TRUE(cheat.ActiveSelf());
    Transform& root = Find("RootUI").transform();
    // The last child of the root counts as the topmost, so the panel has to sit at index
    // ChildCount - 1.
    EXPECT_EQ(root.GetChild(root.ChildCount() - 1), &cheat.transform()) << "on top of the menu";
    Advance(0.2);
    // The count is a function rather than a number because it is read twice, before and after the
    // tap. Only the gain is compared, so the starting amounts do not matter: with 40 rubies
    // before, 65 would be expected after.
    struct Case {
        const char* button;
        std::function<int()> count;
        int gain;
    };
    const Case cases[] = {
        {"ButtonPlusRubies", [&] { return stats->CountRubies(); }, 25},
        {"ButtonPlusSkipAds", [&] { return stats->CountSkipAds(); }, 10},
        {"ButtonPlusAttempts", [&] { return stats->CountAttempt(); }, 10},
        {"ButtonCollectCardNoki", [&] { return stats->GetCountBossCards(TypeBoss::Noki); }, 100},
        {"ButtonIncCountCups", [&] { return stats->CountCups(); }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const int before = c.count();
        Tap(std::string("RootUI/CheatMenu/Panel/") + c.button);
        EXPECT_EQ(c.count(), before + c.gain);
    }
    Tap("RootUI/CheatMenu/Panel/ButtonClose");
    EXPECT_FALSE(cheat.ActiveSelf());

    // the settings window's debug button opens it too, and the settings close
    Tap("RootUI/TopBar/ButtonSettings");
    Advance(0.3);
    auto* settings = GameObject::FindObjectOfType<SettingsWindow>();
    ASSERT_NE(settings, nullptr);
    // The window is destroyed while the test still asks about it. A raw pointer would dangle then,
    // whereas the Ref turns false.
    Ref<SettingsWindow> settingsRef(settings);
    ClockedGame::Tap(settings->transform().Find("Panel/ButtonCheatMenu")->GetGameObject());
    EXPECT_TRUE(cheat.ActiveSelf());
    Advance(0.5);
    EXPECT_FALSE(settingsRef) << "the settings closed";
    // The settings window was opened after the panel had last been shown, so being last again
    // means that showing the panel moves it to the end each time.
    EXPECT_EQ(root.GetChild(root.ChildCount() - 1), &cheat.transform()) << "on top of the menu";
    Tap("RootUI/CheatMenu/Panel/ButtonClose");

    // with no menu there is no panel to show
    static const SceneRegistration empty{"MenuHubEmptyScene", [] {}};
    app->Harness().LoadScene("MenuHubEmptyScene");
    // Leaving the menu scene must clear the current mediator; otherwise the static call below
    // would reach into a menu that is gone.
    EXPECT_EQ(MenuMediator::Current(), nullptr);
    EXPECT_NO_THROW(MenuMediator::ShowCheatMenu());
}

// ---- the test bench

TEST_F(MenuHub, TheTestNightButtonStillOpensTheTestBench) {
    OpenMenu();
    Tap("RootUI/ButtonTestNight");
    Frames(3);
    // The check asks just that the menu is left within three frames, not which scene takes its
    // place.
    EXPECT_NE(Scene(), "Menu");
}

}  // namespace
}  // namespace nk
