// The ads service as the game installs it, with the SDK stand-in's answer chosen per test: what
// each answer grants, the loading overlay and the paused game, rewards that outlive what asked,
// the grace period of a first run, the limits of the rubies and wheel ads, and the banner and
// interstitial scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TimeZone.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/IStatsService.h"
#include "game/data/UserData.h"
#include "game/frame/DateTime.h"
#include "game/match/Boss.h"
#include "game/match/IGameCoreService.h"
#include "game/match/ui/ReincarnationWindow.h"
#include "game/online/AdapterAnalyticsServicePlaceholder.h"
#include "game/online/AdsMediationAdapter.h"
#include "game/online/AdsMediationScene.h"
#include "game/online/AdsService.h"
#include "game/online/LoadingAdsWindow.h"
#include "game/online/ShowSimpleRewardAdsWindow.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/MessageWindow.h"
#include "game/ui/WindowBase.h"
#include "support/GameApp.h"

namespace nk {
namespace {

// 2027-03-10 12:00:00 on the device (UTC, no zone offset); the clock is offline.
const int64_t kNoonUnix = DateTime::FromDate(2027, 3, 10, 12).UnixSeconds();

// Runs the whole game with a chosen ad result and a device clock that the tests move by hand.
// Derived fixtures pass other start values through the constructor, since the first ads are loaded
// before their own bodies run.
class Ads : public ::testing::Test {
protected:
    explicit Ads(AdsSdkResult result = AdsSdkResult::Watched, bool firstStart = false) {
        // The callback reads wallUnix on each call, so a test moves the device time by changing
        // that field. The clock wants microseconds, hence the factor.
        Platform::SetWallClock([this] { return wallUnix * 1000000; });
        // Puts the day's end at midnight UTC whatever zone the machine is in; the daily limits
        // depend on it.
        TimeZone::SetStandardOffsetSeconds(0);
        // Set before the scene runs, because the first loads are answered by it. With NoFill there
        // is no ad in stock when a test begins.
        Sdk().SetResult(result);
        // before the first frame: the SDK's start reads it
        Save().UserData().checkingFirstStartInGameData.IsFirstStartForAds = firstStart;
        app.Harness().LoadScene("Menu");
        app.Harness().Advance(1);  // the SDK is up, and its first ads have loaded
    }
    ~Ads() override {
        // The clock callback captures this fixture, so it has to go before the fixture does.
        Platform::SetWallClock({});
        TimeZone::SetStandardOffsetSeconds(std::nullopt);
    }

    AdsSdk& Sdk() { return app.GetEngine().Local<AdsSdk>(); }
    AdsMediationAdapter& Adapter() { return AdsMediationAdapter::Of(app.GetEngine()); }
    // The concrete service, for members that the interface does not have, such as
    // IsFirstStartGame.
    AdsService& Service() { return *app.GetContainer().Resolve<AdsService>(); }
    IAdsService& Interface() { return *app.Resolve<IAdsService>(); }
    IStatsService& Stats() { return *app.Resolve<IStatsService>(); }
    ILoadSaveService& Save() { return *app.Resolve<ILoadSaveService>(); }
    // The analytics placeholder keeps each call as text with its argument, so the string has to
    // match in full.
    int CountOf(const std::string& call) {
        const auto& calls = app.GetContainer().Resolve<AdapterAnalyticsServicePlaceholder>()->Calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // Returns null for none and also for two or more, so a result that is not null proves there is
    // exactly one.
    template <typename T>
    T* One() {
        auto all = GameObject::FindObjectsOfType<T>();
        return all.size() == 1 ? all[0] : nullptr;
    }
    // A plain window of the UI factory, for placements that close the window that asked.
    WindowBase& SomeWindow() {
        MessageWindow* message = app.Resolve<IUIFactoryService>()->ShowMessageWindow("rubies");
        // One frame for the new window to start up before its component is used.
        app.Harness().Frames(1);
        return *message->gameObject().GetComponent<WindowBase>();
    }
    // The extra half second covers the events that follow the end of the display.
    void WatchToTheEnd() { app.Harness().Advance(Sdk().ShowSeconds() + 0.5); }
    // Closing, or already gone once its fade ended.
    static bool Closed(const Ref<WindowBase>& window) { return !window || window->IsClosing(); }

    // Device time in Unix seconds. Advancing the harness does not move it, so waits measured on
    // the device clock pass only when a test adds to it.
    int64_t wallUnix = kNoonUnix;
    GameApp app;
};

TEST_F(Ads, AWatchedWinLoseAdPaysTwiceTheRewardOnceAndRunsTheActionOnce) {
    Sdk().SetDuplicateRewardReports(true);  // a network that reports the reward twice
    const int before = Stats().CountRubies();
    int ended = 0;
    ASSERT_TRUE(Interface().IsAvailableAds());
    Interface().ShowRewardAdsWinLose(35, [&] { ++ended; });
    EXPECT_EQ(Stats().CountRubies(), before) << "nothing before the ad has ended";
    EXPECT_NE(One<AdDisplayPanel>(), nullptr) << "the ad is on the screen";
    WatchToTheEnd();
    // Twice 35 is 70. Paying for the second report as well would give 140.
    EXPECT_EQ(Stats().CountRubies(), before + 70);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(CountOf("SendAdsRewardShown(WinLose)"), 1);
    // This flag is what makes the next interstitial scene skip its ad.
    EXPECT_TRUE(Adapter().RewardedAdsWinLoseComplete);
    // The panel is destroyed at the end of a frame, so it may still be found until one has passed.
    app.Harness().Frames(1);
    EXPECT_EQ(One<AdDisplayPanel>(), nullptr) << "the ad's panel went with the ad";
}

// The flag tells the two ways to fail apart: true when the request has to load and the load fails,
// false when an ad in stock is shown without earning its reward.
struct NoReward {
    AdsSdkResult result;
    bool failedLoadHeard;
};

TEST_F(Ads, AClosedFailedOrTimedOutAdGrantsNothingAndTheCallerCanAskAgain) {
    const NoReward cases[] = {
        {AdsSdkResult::ClosedEarly, false}, {AdsSdkResult::DisplayFailed, false},
        {AdsSdkResult::LoadFailed, true},   {AdsSdkResult::NoFill, true},
        {AdsSdkResult::Timeout, true},
    };
    // The cases share one game, so each has to leave it with ads working and the time scale at 1
    // for the next.
    for (const NoReward& c : cases) {
        SCOPED_TRACE(AdsSdkResultName(c.result));
        // An ad already in stock would serve the request whatever the new result says, so a
        // failing load can only be seen once that ad is gone.
        if (c.failedLoadHeard) {
            // use up the ad in stock; its reload meets the case's answer
            Interface().ShowRewardAds({}, {});
            Sdk().SetResult(c.result);
            WatchToTheEnd();
            // Long enough for the slowest case, a reload that is never answered and has to time
            // out.
            app.Harness().Advance(Sdk().TimeoutSeconds() + 1);
        } else {
            // the ad in stock was loaded under "watched": how it is shown is the case's
            Sdk().SetResult(c.result);
        }
        int rewards = 0, failed = 0;
        Interface().ShowRewardAds([&] { ++rewards; }, [&] { ++failed; });
        app.Harness().Advance(Sdk().TimeoutSeconds() + 1);
        EXPECT_EQ(rewards, 0);
        // The failure callback reports failed loads only. An ad closed early or not displayed ends
        // without a call to it.
        EXPECT_EQ(failed, c.failedLoadHeard ? 1 : 0);
        if (auto* overlay = One<LoadingAdsWindow>()) {
            ASSERT_TRUE(c.failedLoadHeard) << "only a failed load leaves the overlay";
            EXPECT_TRUE(overlay->FailedLoadingGroup()->ActiveSelf());
            EXPECT_FALSE(overlay->TextLoadingAds()->ActiveSelf());
            EXPECT_EQ(app.GetEngine().TimeScale(), 0.0f) << "the game waits under the overlay";
            // A tap on the background dismisses the overlay, and dismissing it lets the game run
            // again.
            overlay->BackgroundArea()->OnClick.Raise();
            app.Harness().Advance(0.5);
            EXPECT_EQ(One<LoadingAdsWindow>(), nullptr);
        }
        EXPECT_EQ(app.GetEngine().TimeScale(), 1.0f);

        // asked again with ads back: one reward
        Sdk().SetResult(AdsSdkResult::Watched);
        app.Harness().Advance(1);
        Interface().ShowRewardAds([&] { ++rewards; }, [&] { ++failed; });
        WatchToTheEnd();
        app.Harness().Advance(0.5);
        // The counter is still the one from the failed request, so 1 also proves that the old
        // reward was not paid late.
        EXPECT_EQ(rewards, 1);
        EXPECT_EQ(failed, c.failedLoadHeard ? 1 : 0)
            << "the failedLoad of the last request is not heard again";
        EXPECT_EQ(One<LoadingAdsWindow>(), nullptr);
    }
}

TEST_F(Ads, ARequestWithNothingLoadedPausesTheGameUnderTheOverlayUntilTheAdStarts) {
    // This ad's reload has to fail, so the result is changed while the ad is still on the screen.
    Interface().ShowRewardAds({}, {});  // uses the ad in stock
    Sdk().SetResult(AdsSdkResult::Timeout);
    WatchToTheEnd();
    app.Harness().Advance(Sdk().TimeoutSeconds() + 1);  // the reload timed out
    // With an ad in stock the request would show it at once, and no overlay would appear.
    ASSERT_FALSE(Sdk().IsRewardedAdReady(Adapter().RewardedId()));

    Sdk().SetResult(AdsSdkResult::Watched);
    int rewards = 0;
    Interface().ShowRewardAds([&] { ++rewards; }, {});
    app.Harness().Frames(1);
    LoadingAdsWindow* overlay = One<LoadingAdsWindow>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->TextLoadingAds()->ActiveSelf());
    EXPECT_EQ(app.GetEngine().TimeScale(), 0.0f);
    // Taken while the game is paused, as the base for the comparison below.
    const int64_t gameTime = app.GetEngine().TimeMicros();
    app.Harness().Advance(Sdk().LoadSeconds() + 0.3);  // loaded, shown, overlay faded
    EXPECT_EQ(One<LoadingAdsWindow>(), nullptr);
    EXPECT_NE(One<AdDisplayPanel>(), nullptr);
    EXPECT_EQ(app.GetEngine().TimeScale(), 1.0f);
    // Game time runs again only once the ad has loaded, so about 0.3 s of it passes, under the
    // 400000 microseconds allowed. A game left running would add the whole load time.
    EXPECT_LT(app.GetEngine().TimeMicros() - gameTime, 400000) << "the night's clock stood still meanwhile";
    WatchToTheEnd();
    EXPECT_EQ(rewards, 1);

    // the next request finds an ad ready: no overlay, the time scale untouched
    app.Harness().Advance(1);
    int started = 0;
    auto sub = Adapter().StartShowAds.Subscribe([&] { ++started; });
    Interface().ShowRewardAds({}, {});
    // Checked before any frame has passed: an ad in stock starts within the call itself.
    EXPECT_EQ(started, 1);
    app.Harness().Frames(1);
    EXPECT_EQ(One<LoadingAdsWindow>(), nullptr);
    EXPECT_EQ(app.GetEngine().TimeScale(), 1.0f);
}

TEST_F(Ads, ARewardWhoseWindowAndBossAreGoneTouchesNeitherAndANewRequestReplacesAPendingReward) {
    GameObject* bossObject = GameObject::Create("TestBoss");
    Boss& boss = bossObject->AddComponent<Boss>();
    app.Resolve<IUIFactoryService>()->ShowReincarnationWindow(boss);
    app.Harness().Frames(1);
    ReincarnationWindow* window = One<ReincarnationWindow>();
    ASSERT_NE(window, nullptr);
    int lives = 0;
    boss.Reincarnation.Add(boss, [&] { ++lives; });
    Interface().ShowAdsReincarnation(boss, *window);
    // Both go while the ad is still running, so the reward finds neither the window nor the boss
    // when it arrives.
    Destroy(&window->gameObject());
    Destroy(bossObject);
    WatchToTheEnd();
    EXPECT_EQ(lives, 0);
    EXPECT_EQ(CountOf("SendAdsRewardShown(ReincarnationChild)"), 1) << "the ad was watched all the same";
    // Sets the scale for the second half, whatever the destroyed window left behind.
    app.GetEngine().SetTimeScale(1);

    // a second request before the first ad ends: the newer reward is the one paid
    app.Harness().Advance(1);
    int first = 0, second = 0;
    Interface().ShowRewardAds([&] { ++first; }, {});
    // Only one reward can be pending, and a new request overwrites it. The first callback is
    // dropped, not queued.
    Interface().ShowRewardAds([&] { ++second; }, {});
    WatchToTheEnd();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Ads, TheRubiesAdPaysTheTablesRubiesClosesItsWindowAndCountsTheDayInTheSave) {
    EXPECT_EQ(Interface().CountRubiesSimpleAds(), 5) << "the other-balance cell of the simple ad";
    const int before = Stats().CountRubies();
    // Held by reference, because the reward closes the window and it may be gone when it is
    // checked.
    Ref<WindowBase> window(SomeWindow());
    Interface().ShowRewardAdsSimple(window.Get());
    WatchToTheEnd();
    EXPECT_EQ(Stats().CountRubies(), before + 5);
    EXPECT_TRUE(Closed(window));
    EXPECT_EQ(CountOf("SendAdsRewardShown(AdsSimple)"), 1);

    // the counters went to the file and come back from it
    Save().Load();
    // Taken after the load, so these are the values that came back from the file.
    const auto& saved = Save().UserData().AdsRewardRubiesData;
    const int64_t now = DateTime::FromUnixSeconds(kNoonUnix).TotalSeconds();
    EXPECT_EQ(saved.CountCollecting, 1);
    // The day is kept as its number in the year: 10 March 2027 is 31 + 28 + 10 = 69.
    EXPECT_EQ(saved.LastDayYearCollected, DateTime::FromUnixSeconds(kNoonUnix).DayOfYear());
    EXPECT_EQ(saved.LastSecondCollected, now);
    // The full minute is left because the device clock stood still while the ad played.
    EXPECT_EQ(Interface().GetLastTimeToAvailableRewardAdsRubies(), 60);
    wallUnix += 60;
    // Exactly 60 s is enough; the wait is over at the limit, not one second later.
    EXPECT_EQ(Interface().GetLastTimeToAvailableRewardAdsRubies(), 0);
    EXPECT_FALSE(Interface().GetStatusAvailableRewardAdsRubies()) << "not without the network time";
}

// One saved state and the moment it is asked about, with the seconds that should be left.
struct Wait {
    const char* what;
    int countToday;     // ads already collected on the day of the last one
    int lastDayOffset;  // the last one's day against today's
    int64_t lastAgo;    // seconds since the last one
    int64_t nowOfDay;   // seconds into today
    int64_t expected;
};

TEST_F(Ads, TheRubiesAdWaitsSixtySecondsAndAfterFiveInADayUntilMidnight) {
    // Below five ads the wait is 60 s from the last one, so 30 s ago leaves 30. From the fifth on
    // it is the time to midnight: 24 - 22 hours is 7200 s. The last row collected its fifth at
    // 22:00 the day before, 7201 s ago, so yesterday's count no longer holds it back and the 60 s
    // are long over.
    const Wait cases[] = {
        {"just collected", 1, 0, 0, 12 * 3600, 60},
        {"a minute later", 1, 0, 60, 12 * 3600 + 60, 0},
        {"the fifth at 22:00", 5, 0, 0, 22 * 3600, 7200},
        {"the fifth, an hour on", 5, 0, 3600, 23 * 3600, 3600},
        {"four today", 4, 0, 30, 22 * 3600, 30},
        {"five yesterday, 00:00:01", 5, -1, 7201, 1, 0},
    };
    for (const Wait& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t midnight = DateTime::FromDate(2027, 3, 10).UnixSeconds();
        wallUnix = midnight + c.nowOfDay;
        const DateTime now = DateTime::FromUnixSeconds(wallUnix);
        // Changes the live data that the service reads, so no save or load is needed between the
        // cases.
        auto& rubies = Save().UserData().AdsRewardRubiesData;
        rubies.CountCollecting = c.countToday;
        rubies.LastDayYearCollected = now.DayOfYear() + c.lastDayOffset;
        rubies.LastSecondCollected = now.TotalSeconds() - c.lastAgo;
        EXPECT_EQ(Interface().GetLastTimeToAvailableRewardAdsRubies(), c.expected);
    }
    // the collection after a full yesterday starts the day's count again
    Interface().ShowRewardAdsSimple(nullptr);
    WatchToTheEnd();
    // The last case left five ads dated yesterday, so the count restarts at 1 instead of going on
    // to 6. A request without a window to close is paid too.
    EXPECT_EQ(Save().UserData().AdsRewardRubiesData.CountCollecting, 1);
}

TEST_F(Ads, TheWheelAdSpinWaitsItsCooldownUpToTenAdSpinsAndThenUntilMidnight) {
    const int64_t midnight = DateTime::FromDate(2027, 3, 10).UnixSeconds();
    wallUnix = midnight + 22 * 3600;
    const DateTime now = DateTime::FromUnixSeconds(wallUnix);
    auto& spins = Save().UserData().WheelFortuneSpinData;
    spins.LastDayYearCollected = now.DayOfYear();
    // 20 s into a cooldown of 60, which leaves 40.
    spins.LastSecondCollected = now.TotalSeconds() - 20;
    spins.CountCollectingOfDay = 10;
    EXPECT_EQ(Interface().GetLastTimeToAvailableWheelFortuneAds(), 40);
    // A count of 10 still has the short cooldown, and only 11 moves the wait to midnight. The
    // rubies ad differs: it switches at the limit of 5 itself.
    spins.CountCollectingOfDay = 11;
    EXPECT_EQ(Interface().GetLastTimeToAvailableWheelFortuneAds(), 7200);
}

TEST_F(Ads, ABossChosenByAnAdPlaysItsNextNightForFree) {
    Ref<WindowBase> window(SomeWindow());
    Interface().ShowAdsSelectChild(TypeBoss::Mara, window.Get());
    WatchToTheEnd();
    EXPECT_EQ(Stats().CurrentBoss(), TypeBoss::Mara);
    EXPECT_TRUE(Closed(window));
    Save().Load();
    EXPECT_TRUE(Save().UserData().StatsUserData.CurrentSelectedBossIsAds) << "saved";
    // The base for both starts below; the gift is measured against it.
    const int cards = Stats().GetCountBossCards(TypeBoss::Mara);
    // Stands in for the start of a night. The handler adds the cards and clears the flag, and as
    // no fee is taken here the gift shows as a plain +4.
    app.Resolve<IGameCoreService>()->StartedNightBoss.Raise(TypeBoss::Mara);
    EXPECT_EQ(Stats().GetCountBossCards(TypeBoss::Mara), cards + 4) << "Mara's price, given ahead of the fee";
    EXPECT_FALSE(Save().UserData().StatsUserData.CurrentSelectedBossIsAds);
    // With the flag cleared a second start adds nothing.
    app.Resolve<IGameCoreService>()->StartedNightBoss.Raise(TypeBoss::Mara);
    EXPECT_EQ(Stats().GetCountBossCards(TypeBoss::Mara), cards + 4) << "only the one night";
}

TEST_F(Ads, TheRubiesWindowCountsDownTheWaitAndOffersTheAdWhenItIsOver) {
    // 7199 s is one second short of two hours.
    EXPECT_EQ(ShowSimpleRewardAdsWindow::FormatWait(7199), "01:59:59");
    EXPECT_EQ(ShowSimpleRewardAdsWindow::FormatWait(42), "00:00:42");
    auto& rubies = Save().UserData().AdsRewardRubiesData;
    rubies.CountCollecting = 1;
    rubies.LastDayYearCollected = DateTime::FromUnixSeconds(kNoonUnix).DayOfYear();
    // 18 s ago, so 60 - 18 = 42 s remain.
    rubies.LastSecondCollected = DateTime::FromUnixSeconds(kNoonUnix).TotalSeconds() - 18;
    app.Resolve<IUIFactoryService>()->ShowSimpleAdsWindow();
    app.Harness().Frames(1);
    ShowSimpleRewardAdsWindow* window = One<ShowSimpleRewardAdsWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CountRewardText()->GetText(), "5");
    EXPECT_FALSE(window->AdsButton()->Interactable());
    EXPECT_TRUE(window->CooldownText()->gameObject().ActiveSelf());
    EXPECT_EQ(window->CooldownText()->GetText(), "00:00:42");
    wallUnix += 2;
    // The device clock moved 2 s but the harness only about one, and the text drops from 42 to 40.
    // The wait is worked out from the device time at each check, not counted down by one.
    app.Harness().Advance(1.05);
    EXPECT_EQ(window->CooldownText()->GetText(), "00:00:40") << "checked again every second";
}

TEST_F(Ads, TheBannerShowsOnceOnlyWhileInterstitialsAreActiveAndABannerlessSceneHidesIt) {
    Interface().ShowBanner();
    Interface().ShowBanner();
    EXPECT_EQ(Sdk().BannersCreated(), 1);
    EXPECT_TRUE(Sdk().IsBannerVisible(Adapter().BannerId()));
    GameObject* scene = GameObject::Create("NoBanner");
    auto& banner = scene->AddComponent<AdsMediationBanner>();
    banner.Construct(app.Resolve<IAdsService>());
    // Set before the first frame, so the component starts with the banner already switched off.
    banner.EnableBanner = false;
    app.Harness().Frames(2);
    // The component acts on a banner that was made before its scene, not only on one it would show
    // itself.
    EXPECT_FALSE(Sdk().IsBannerCreated(Adapter().BannerId())) << "hidden and destroyed";

    Save().UserData().AdsInterstitialIsActive = false;  // the no-ads product
    Interface().ShowBanner();
    EXPECT_FALSE(Sdk().IsBannerCreated(Adapter().BannerId()));
}

TEST_F(Ads, TheFirstInterstitialSceneOfARunShowsNoneTheNextOneHalfASecondInUnlessAWinLoseAdWasWatched) {
    int shown = 0;
    // Rewarded ads raise the same event, and the win/lose ad below must not be counted.
    Sdk().DisplayStarted.Add(Owner::Unowned(),
                             [&](const AdDisplay& d) { shown += d.format == AdFormat::Interstitial; });
    // Plays the start of a scene with interstitials: a new component each time, given its service
    // by hand, with one frame to start.
    auto start = [&] {
        GameObject::Create("Interstitial")
            ->AddComponent<InterstitialAdsMediation>()
            .Construct(app.Resolve<IAdsService>());
        app.Harness().Frames(1);
    };
    start();
    app.Harness().Advance(1);
    EXPECT_EQ(shown, 0) << "the run's first start";
    start();
    app.Harness().Advance(0.4);
    EXPECT_EQ(shown, 0);
    // 0.4 + 0.2 = 0.6 s, past the half second of delay.
    app.Harness().Advance(0.2);
    EXPECT_EQ(shown, 1) << "0.5 s after the second start";
    WatchToTheEnd();
    // Gives the next interstitial time to load, so that a later missing ad is a skip and not an
    // empty stock.
    app.Harness().Advance(1);

    Interface().ShowRewardAdsWinLose(10, {});
    WatchToTheEnd();
    start();
    app.Harness().Advance(1);
    EXPECT_EQ(shown, 1) << "the start after a watched win/lose ad skips one";
    // Skipping uses the flag up, which is why the start after this one shows an ad again.
    EXPECT_FALSE(Adapter().RewardedAdsWinLoseComplete);
    start();
    app.Harness().Advance(1);
    EXPECT_EQ(shown, 2);
}

class AdsFirstRun : public Ads {
protected:
    // The flag goes through the base constructor because the SDK reads it during the first frames,
    // before this body would run.
    AdsFirstRun() : Ads(AdsSdkResult::Watched, true) {}
};

TEST_F(AdsFirstRun, ANewPlayersFirstRunOffersNoAdForItsFirstFourMinutesAndSavesThatItHadOne) {
    EXPECT_TRUE(Service().IsFirstStartGame);
    EXPECT_FALSE(Interface().IsAvailableAds());
    // Loading replaces the data in memory, so the flag seen next comes from the file.
    Save().Load();
    EXPECT_FALSE(Save().UserData().checkingFirstStartInGameData.IsFirstStartForAds) << "saved at once";
    // The fixture has already run for 1 s, so about one second of the grace period is left here,
    // and the 2 s below go past it.
    app.Harness().Advance(AdsService::kGraceSeconds - 2);
    EXPECT_FALSE(Interface().IsAvailableAds());
    app.Harness().Advance(2);
    EXPECT_TRUE(Interface().IsAvailableAds());
}

class AdsWithoutNetwork : public Ads {
protected:
    // Passed to the base because its constructor already runs the first loads, which must find no
    // fill.
    AdsWithoutNetwork() : Ads(AdsSdkResult::NoFill) {}
};

TEST_F(AdsWithoutNetwork, NothingIsOfferedAndAnAskingBoosterHearsOfTheFailedLoad) {
    EXPECT_FALSE(Interface().IsAvailableAds());
    EXPECT_FALSE(Interface().GetStatusAvailableRewardAdsRubies());
    int rewards = 0, failed = 0;
    // Nothing is in stock, so the request starts a load of its own, and its failure is reported
    // once.
    Interface().ShowRewardAds([&] { ++rewards; }, [&] { ++failed; });
    app.Harness().Advance(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(failed, 1);
}

}  // namespace
}  // namespace nk
