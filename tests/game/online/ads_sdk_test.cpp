// The ad SDK's stand-in on a bare engine: what each setting makes of a load and a show, that its
// answers come in a later frame on real time (a paused game still hears them), and the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/sdk/AdsSdk.h"
#include "support/GameHarness.h"
#include "support/ScopedEnv.h"

namespace nk {
namespace {

// Loads, readiness and shows are all asked per unit, so the tests pass the same id to each.
const std::string kUnit = "a1c9e07d2b4f6358";

// Writes the SDK's events into one list in the order they are heard, so a test can compare order
// and count together. The SDK belongs to the harness's engine.
class AdsSdkStandIn : public ::testing::Test {
protected:
    AdsSdkStandIn() : sdk(harness.GetEngine().Local<AdsSdk>()) {
        sdk.RewardedLoaded.Add(Owner::Unowned(), [this](const std::string&) { calls.push_back("loaded"); });
        sdk.RewardedLoadFailed.Add(Owner::Unowned(), [this](const std::string&, int code) {
            calls.push_back("load failed " + std::to_string(code));
        });
        sdk.RewardedReceivedReward.Add(Owner::Unowned(),
                                       [this](const std::string&) { calls.push_back("reward"); });
        sdk.RewardedHidden.Add(Owner::Unowned(), [this](const std::string&) { calls.push_back("hidden"); });
        sdk.RewardedDisplayFailed.Add(Owner::Unowned(),
                                      [this](const std::string&) { calls.push_back("display failed"); });
        sdk.DisplayStarted.Add(Owner::Unowned(), [this](const AdDisplay& d) {
            calls.push_back("display " + std::to_string(static_cast<int>(d.seconds)) + " s");
        });
    }

    // Must stay above the sdk reference, which is initialised from it; members are built in the
    // order they are declared.
    GameHarness harness;
    AdsSdk& sdk;
    std::vector<std::string> calls;
};

struct Case {
    const char* setting;
    std::vector<std::string> afterLoad;  // 1 s after the load
    std::vector<std::string> afterShow;  // 4 s after the show, added to the above
};

TEST_F(AdsSdkStandIn, EachSettingAnswersALoadAndAShowAsItsNetworkWould) {
    // The timeout row hears nothing, because its failure comes only after about 10 s and the case
    // lasts 1 + 4 = 5 s. A show with no loaded ad reports a display failure, and so does
    // "displayfailed" even though its load succeeded. A reward is heard before the ad is hidden.
    const Case cases[] = {
        {"none", {"load failed 204"}, {"display failed"}},
        {"failed", {"load failed -1000"}, {"display failed"}},
        {"timeout", {}, {"display failed"}},
        {"watched", {"loaded"}, {"display 3 s", "reward", "hidden"}},
        {"closed", {"loaded"}, {"display 3 s", "hidden"}},
        {"displayfailed", {"loaded"}, {"display failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Declared before the harness, so the setting is in place when the engine is built and is
        // still there when it is torn down.
        ScopedEnv env("NK_ADS", c.setting);
        // A new engine for each case, so that no loaded ad or pending load carries over from the
        // one before.
        GameHarness fresh;
        AdsSdk& other = fresh.GetEngine().Local<AdsSdk>();
        std::vector<std::string> seen;
        other.RewardedLoaded.Add(Owner::Unowned(), [&](const std::string&) { seen.push_back("loaded"); });
        other.RewardedLoadFailed.Add(Owner::Unowned(), [&](const std::string&, int code) {
            seen.push_back("load failed " + std::to_string(code));
        });
        other.RewardedReceivedReward.Add(Owner::Unowned(),
                                         [&](const std::string&) { seen.push_back("reward"); });
        other.RewardedHidden.Add(Owner::Unowned(), [&](const std::string&) { seen.push_back("hidden"); });
        other.RewardedDisplayFailed.Add(Owner::Unowned(),
                                        [&](const std::string&) { seen.push_back("display failed"); });
        other.DisplayStarted.Add(Owner::Unowned(), [&](const AdDisplay& d) {
            seen.push_back("display " + std::to_string(static_cast<int>(d.seconds)) + " s");
        });
        other.LoadRewardedAd(kUnit);
        EXPECT_TRUE(seen.empty()) << "nothing in the frame of the call";
        fresh.Advance(1);
        EXPECT_EQ(seen, c.afterLoad);
        // An ad is ready exactly in the cases whose load was answered with "loaded".
        EXPECT_EQ(other.IsRewardedAdReady(kUnit), c.afterLoad == std::vector<std::string>{"loaded"});
        other.ShowRewardedAd(kUnit);
        fresh.Advance(4);
        // The list is not cleared between the steps, so the expectation joins both parts. This
        // also shows that no load event is repeated during the show.
        std::vector<std::string> all = c.afterLoad;
        all.insert(all.end(), c.afterShow.begin(), c.afterShow.end());
        EXPECT_EQ(seen, all);
        EXPECT_FALSE(other.IsRewardedAdReady(kUnit)) << "a shown or failed ad is used up";
    }
}

TEST_F(AdsSdkStandIn, ALoadThatNeverAnswersTimesOutAfterItsSecondsEvenWhileTheGameIsPaused) {
    sdk.SetResult(AdsSdkResult::Timeout);
    // At scale 0 the game's clock stops, which leaves only real time to drive the timeout.
    harness.GetEngine().SetTimeScale(0);
    sdk.LoadRewardedAd(kUnit);
    // Ignored while the first is pending: a single failure is heard below, not two.
    sdk.LoadRewardedAd(kUnit);  // one load at a time
    harness.Advance(9.9);
    EXPECT_TRUE(calls.empty());
    // 9.9 + 0.2 = 10.1 s, just past the 10 s limit.
    harness.Advance(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"load failed -1001"});
    // after the failure the unit may load again, and now it fills
    sdk.SetResult(AdsSdkResult::Watched);
    sdk.LoadRewardedAd(kUnit);
    // Long enough for a filled load to answer, still with the game paused.
    harness.Advance(0.6);
    EXPECT_EQ(calls.back(), "loaded");
    EXPECT_EQ(harness.GetEngine().TimeMicros(), 0) << "the game's clock stood still throughout";
}

TEST_F(AdsSdkStandIn, TheShippedSettingHasNoFillAndAWrongWordCountsAsNone) {
    {
        ScopedEnv env("NK_ADS", nullptr);
        // Reads the settings again without the variable, so that the shipped value decides.
        Settings::Reload();
        EXPECT_EQ(sdk.Result(), AdsSdkResult::NoFill) << "every test and unattended night sees no ad";
        EXPECT_FALSE(sdk.HasAdNetworks());
    }
    {
        // The capital letter and the trailing space are tolerated, and the word still counts as
        // "watched".
        ScopedEnv env("NK_ADS", "Watched ");
        EXPECT_EQ(sdk.Result(), AdsSdkResult::Watched);
        sdk.SetResult(AdsSdkResult::ClosedEarly);
        EXPECT_EQ(sdk.Result(), AdsSdkResult::ClosedEarly) << "a test's choice goes before the setting";
        // Drops the test's choice. While one is set the environment is not looked at, and the last
        // check would see ClosedEarly.
        sdk.SetResult(std::nullopt);
    }
    ScopedEnv env("NK_ADS", "always");
    // An unknown word falls back to no ads instead of failing.
    EXPECT_EQ(sdk.Result(), AdsSdkResult::NoFill);
}

TEST_F(AdsSdkStandIn, ARewardReportedTwiceIsDeliveredTwiceForTheAdapterToGuard) {
    sdk.SetResult(AdsSdkResult::Watched);
    sdk.SetDuplicateRewardReports(true);
    sdk.LoadRewardedAd(kUnit);
    harness.Advance(1);
    sdk.ShowRewardedAd(kUnit);
    // Just past the 3 s display, when the reward is reported.
    harness.Advance(3.1);
    // The SDK passes on both reports. Paying once is up to its listener.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "reward"), 2);
}

TEST_F(AdsSdkStandIn, TheBannerIsCreatedOnceShownHiddenAndDestroyed) {
    sdk.CreateBanner("b");
    // The second call for the same id does nothing, and a created banner stays hidden until it is
    // shown.
    sdk.CreateBanner("b");
    EXPECT_EQ(sdk.BannersCreated(), 1);
    EXPECT_FALSE(sdk.IsBannerVisible("b"));
    sdk.ShowBanner("b");
    EXPECT_TRUE(sdk.IsBannerVisible("b"));
    sdk.HideBanner("b");
    EXPECT_FALSE(sdk.IsBannerVisible("b"));
    sdk.DestroyBanner("b");
    EXPECT_FALSE(sdk.IsBannerCreated("b"));
    // Showing does not create: after a destroy the banner has to be created again first.
    sdk.ShowBanner("b");
    EXPECT_FALSE(sdk.IsBannerVisible("b")) << "no banner to show";
}

}  // namespace
}  // namespace nk
