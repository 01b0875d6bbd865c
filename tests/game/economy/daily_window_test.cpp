// The daily rewards window and its collected window on the menu, driven by taps: the six tiles,
// the plain and the tripled collection, taps that come twice, and ads that end after the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/data/SystemLanguage.h"
#include "game/economy/DailyRewardCollectedWindow.h"
#include "game/economy/DailyRewardWindow.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/WindowBase.h"
#include "tests/game/economy/daily_support.h"
#include "support/KeepShot.h"

namespace nk {
namespace {

constexpr int64_t kDay = DateTime::kSecondsPerDay;
const std::string kWindow = "RootUI/DailyRewardsWindow";
// Built from kWindow, so it has to stay below it: strings at namespace scope in one file are
// constructed in the order they are defined.
const std::string kPanel = kWindow + "/Panel";
const std::string kCollected = "RootUI/DailyRewardCollectedWindow";

// The DailyGame base has booted the game before this constructor's body runs, so the body can
// already change the save and the ad SDK before it brings up the menu. A test then starts with day
// 1 not yet collected and the menu's own daily window gone.
class DailyWindow : public ::testing::Test, public daily_test::DailyGame {
protected:
    explicit DailyWindow(AdsSdkResult ads = AdsSdkResult::Watched) {
        Screen::Reset();
        // Set before the menu loads and time advances, so that the first ad is already loaded
        // under this result.
        Sdk().SetResult(ads);
        // before the first frame: past a first run's grace period without ads
        save->UserData().checkingFirstStartInGameData.IsFirstStartForAds = false;
        // The tile titles are compared with English text such as "Day 1".
        save->UserData().LangId = static_cast<int>(SystemLanguage::English);
        app->Harness().LoadScene("Menu");
        Connect();
        Advance(1);  // the ad SDK is up and its first ad has loaded
        // the menu opens its own daily window once the time is known: not the one under test
        for (auto* opened : GameObject::FindObjectsOfType<DailyRewardWindow>()) Destroy(&opened->gameObject());
        // Lets frames pass after the Destroy calls, so that a lookup by kWindow in a test meets
        // the window it opened itself.
        Advance(0.1);
    }
    // The screen state is static and outlives the test, so it is put back here for the next one.
    ~DailyWindow() override { Screen::Reset(); }

    // The reference points into the scene and is good only while the window exists; a test that
    // closes the window must go on with TryFind and the services.
    DailyRewardWindow& Open() {
        app->Resolve<IUIFactoryService>()->CreateDailyRewardsWindow();
        Advance(0.3);  // faded in
        auto* window = Find(kWindow).GetComponent<DailyRewardWindow>();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Days count from 1 and tiles from 0, so day 6 is index 5.
    ButtonDailyReward& Tile(DailyRewardWindow& window, int day) { return *window.Tiles().at(day - 1).Get(); }
    // Counted by type instead of looked up by path, so that a second collected window would be
    // noticed.
    int CollectedWindows() {
        return static_cast<int>(GameObject::FindObjectsOfType<DailyRewardCollectedWindow>().size());
    }
    // The half second past the ad's length leaves room for its end to be handled.
    void WatchToTheEnd() { Advance(Sdk().ShowSeconds() + 0.5); }

    std::filesystem::path Shot(const std::string& name) {
        return KeepShot(app->GetEngine(), app->Harness().DataDir(), name);
    }
};

// The result goes through the base constructor because a test body would set it too late: by then
// the menu is up and the ad SDK has started.
class DailyWindowNoAds : public DailyWindow {
protected:
    DailyWindowNoAds() : DailyWindow(AdsSdkResult::NoFill) {}
};

TEST_F(DailyWindow, SixTilesShowTheirDayAndRewardAndTheReadyDayIsOutlined) {
    auto& window = Open();
    ASSERT_EQ(window.Tiles().size(), 6u);
    const char* counts[] = {"x10", "x2", "x3", "x3", "x25", "x5"};
    for (int day = 1; day <= 6; ++day) {
        SCOPED_TRACE(day);
        auto& tile = Tile(window, day);
        EXPECT_EQ(tile.TitleText()->GetText(), "Day " + std::to_string(day));
        EXPECT_EQ(tile.CountText()->GetText(), counts[day - 1]);
        // Days 4 and 6 pay boss cards, the others a currency, so exactly one of the two icons is
        // active on each tile.
        const bool cards = day == 4 || day == 6;
        EXPECT_EQ(tile.BossCardIcon()->gameObject().ActiveSelf(), cards);
        EXPECT_EQ(tile.IconCurrency()->gameObject().ActiveSelf(), !cards);
        EXPECT_EQ(tile.Outline()->ActiveSelf(), day == 1);
        EXPECT_FALSE(tile.CheckMark()->ActiveSelf());
    }
    EXPECT_EQ(Tile(window, 1).IconCurrency()->Sprite(), "icon_rubies");
    EXPECT_TRUE(window.ButtonCollect()->IsInteractable());
    EXPECT_TRUE(window.ButtonCollectAds()->gameObject().ActiveSelf());
    EXPECT_TRUE(window.ButtonCollectAds()->IsInteractable());
}

TEST_F(DailyWindow, APlainCollectionPaysOnceEvenOnADoubleTapAndTheCloseClosesBoth) {
    auto& window = Open();
    // Payouts are checked as a difference, so the test does not depend on how many rubies a fresh
    // save holds.
    const int rubies = stats->CountRubies();
    Tap(Find(kPanel + "/ButtonCollect"));
    // There is no Advance between the taps, so the first one must take the day by itself: a second
    // payment would show as 20 rubies instead of 10.
    Tap(Find(kPanel + "/ButtonCollect"));
    Advance(0.3);
    EXPECT_EQ(stats->CountRubies(), rubies + 10);
    EXPECT_EQ(CollectedWindows(), 1);
    EXPECT_EQ(Label(kCollected + "/Panel/TextCountCurrency"), "10");
    EXPECT_EQ(Find(kCollected + "/Panel/IconCurrency").GetComponent<Image>()->Sprite(), "icon_rubies");
    auto& first = Tile(window, 1);
    EXPECT_TRUE(first.CheckMark()->ActiveSelf());
    EXPECT_FALSE(first.Outline()->ActiveSelf());
    EXPECT_FLOAT_EQ(first.Group()->Alpha(), 0.3f);
    EXPECT_FALSE(Tile(window, 2).Outline()->ActiveSelf()) << "day 2 waits for tomorrow";
    EXPECT_FALSE(window.ButtonCollect()->IsInteractable());
    EXPECT_FALSE(window.ButtonCollectAds()->IsInteractable());
    Tap(Find(kCollected + "/Panel/ButtonClose"));
    Advance(0.5);
    EXPECT_EQ(app->Harness().TryFind(kCollected), nullptr);
    EXPECT_EQ(app->Harness().TryFind(kWindow), nullptr) << "the daily window closes with it";
    EXPECT_EQ(stats->CountRubies(), rubies + 10);
}

TEST_F(DailyWindow, AWatchedAdTriplesTheDayAndShowsTheTripledCount) {
    Open();
    const int rubies = stats->CountRubies();
    Tap(Find(kPanel + "/ButtonCollectAds"));
    Tap(Find(kPanel + "/ButtonCollectAds"));
    EXPECT_EQ(stats->CountRubies(), rubies) << "nothing before the ad has ended";
    WatchToTheEnd();
    Advance(2);  // a second ad, had one been asked for, would have ended too
    // Day 1 pays 10, so the tripled payment is 30; a payment that ignored the ad would show as 10.
    EXPECT_EQ(stats->CountRubies(), rubies + 30);
    EXPECT_EQ(CollectedWindows(), 1);
    EXPECT_EQ(Label(kCollected + "/Panel/TextCountCurrency"), "30");
    // Tripling multiplies the amount and not the days: one day has been taken, not three.
    EXPECT_EQ(daily->GetLastCollectedReward(), 1);
}

TEST_F(DailyWindow, AnAdThatEndsAfterTheWindowClosedPaysOnceAndOpensNothing) {
    auto& window = Open();
    const int rubies = stats->CountRubies();
    Tap(Find(kPanel + "/ButtonCollectAds"));
    // The ad is still playing here, so its end has to pay without the window that started it. The
    // window reference must not be used after this.
    window.GetWindowBase()->Close();
    WatchToTheEnd();
    Advance(0.5);
    EXPECT_EQ(stats->CountRubies(), rubies + 30);
    EXPECT_EQ(daily->GetLastCollectedReward(), 1);
    EXPECT_EQ(CollectedWindows(), 0);
    EXPECT_EQ(app->Harness().TryFind(kWindow), nullptr);
}

TEST_F(DailyWindow, AnAdEndingAfterThePlainCollectionPaysNothingMore) {
    Open();
    // Day 1 pays rubies and day 2 pays ad skips, so both counts are needed to tell which day was
    // paid.
    const int rubies = stats->CountRubies(), skipAds = stats->CountSkipAds();
    Tap(Find(kPanel + "/ButtonCollectAds"));
    // the plain button in the same moment (a second window, a script): the day is taken once
    ASSERT_TRUE(daily->CollectCurrentReward(1));
    // and midnight passes while the ad plays: day 2 is ready, but the ad was for day 1
    ShiftNetworkTime(kDay);
    // If day 2 were not ready, the checks below would prove little, as the ad would have no other
    // reward to take by mistake.
    ASSERT_EQ(daily->GetReadyNumberReward_f(), 2);
    WatchToTheEnd();
    EXPECT_EQ(stats->CountRubies(), rubies + 10);
    EXPECT_EQ(stats->CountSkipAds(), skipAds) << "day 2 was not paid by day 1's ad";
    EXPECT_EQ(daily->GetLastCollectedReward(), 1);
}

TEST_F(DailyWindow, AfterDaySixEveryTileIsCheckedAndBothButtonsStayOff) {
    // A calendar day allows one collection, so the clock moves on a day after each. Six rounds use
    // up the whole row.
    for (int day = 1; day <= 6; ++day) {
        ASSERT_TRUE(daily->CollectCurrentReward(1));
        ShiftNetworkTime(kDay);
    }
    // A long gap shows that the row does not begin again after its last day.
    ShiftNetworkTime(100 * kDay);
    auto& window = Open();
    for (int day = 1; day <= 6; ++day) {
        EXPECT_TRUE(Tile(window, day).CheckMark()->ActiveSelf()) << day;
        EXPECT_FALSE(Tile(window, day).Outline()->ActiveSelf()) << day;
    }
    EXPECT_FALSE(window.ButtonCollect()->IsInteractable());
    EXPECT_FALSE(window.ButtonCollectAds()->IsInteractable());
    const int rubies = stats->CountRubies();
    Tap(Find(kPanel + "/ButtonCollect"));
    Advance(0.3);
    EXPECT_EQ(stats->CountRubies(), rubies);
    EXPECT_EQ(CollectedWindows(), 0);
}

TEST_F(DailyWindow, ABossCardDayShowsTheCardOnBothWindows) {
    // Taking days 1 to 3, each on its own calendar day, leaves day 4 ready, the first that pays
    // boss cards.
    for (int day = 1; day <= 3; ++day) {
        ASSERT_TRUE(daily->CollectCurrentReward(1));
        ShiftNetworkTime(kDay);
    }
    auto& window = Open();
    EXPECT_TRUE(Tile(window, 4).Outline()->ActiveSelf());
    const int cards = stats->GetCountBossCards(TypeBoss::Noki);
    Tap(Find(kPanel + "/ButtonCollect"));
    Advance(0.3);
    EXPECT_EQ(stats->GetCountBossCards(TypeBoss::Noki), cards + 3);
    EXPECT_TRUE(Find(kCollected + "/Panel/BossCardIcon").ActiveSelf());
    EXPECT_FALSE(Find(kCollected + "/Panel/IconCurrency").ActiveSelf());
    EXPECT_EQ(Label(kCollected + "/Panel/TextCountCurrency"), "3");
}

// With days 1 and 2 taken, the first picture has checked tiles, the ready day 3 and days still
// waiting; the second is taken after day 3 is collected.
TEST_F(DailyWindow, TheWindowRendersOnTheMenu) {
    ASSERT_TRUE(daily->CollectCurrentReward(1));
    ShiftNetworkTime(kDay);
    ASSERT_TRUE(daily->CollectCurrentReward(1));
    ShiftNetworkTime(kDay);
    Open();
    Shot("daily-window.png");
    Tap(Find(kPanel + "/ButtonCollect"));
    Advance(0.3);
    Shot("daily-collected.png");
}

TEST_F(DailyWindowNoAds, TheAdButtonIsHiddenWhenNoAdCanBeShown) {
    auto& window = Open();
    // Hidden means the button's object is inactive, not just disabled. The plain collection has to
    // stay open to a player who gets no ads.
    EXPECT_FALSE(window.ButtonCollectAds()->gameObject().ActiveSelf());
    EXPECT_TRUE(window.ButtonCollect()->IsInteractable());
}

}  // namespace
}  // namespace nk
