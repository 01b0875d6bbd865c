/*
 * Checks which reminder the phone holds once the game has lost focus. The watcher comes from the
 * loading scene and must exist before AppFocus::Set(false), which makes it schedule; regaining
 * focus deletes the notification channel. With the rubies ad used up the reminder is for the
 * rubies, otherwise for a waiting bottle, and with neither there is none. The device clock is
 * fixed, so fire times can be compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/sdk/Notifications.h"
#include "engine/ui/AppFocus.h"
#include "game/frame/CheckerFocusApp.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/online/IAdsService.h"
#include "game/online/ILocalNotificationService.h"
#include "game/online/notify_support.h"
#include "support/GameApp.h"

namespace nk {
namespace {
using notify_test::DeviceClock;

// The device's next local midnight: 2026-12-27 01:30 on the device, so 2026-12-28 00:00.
const int64_t kNextLocalMidnight = DateTime::FromDate(2026, 12, 28).UnixSeconds();

// Only the rubies-ad availability is chosen by the test; no ad is ever shown.
class RubiesAdAvailability final : public IAdsService {
public:
    // The answer is fixed for the object's life; a test that needs the other state makes a new
    // one.
    explicit RubiesAdAvailability(bool available) : _available(available) {}
    bool GetStatusAvailableRewardAdsRubies() const override { return _available; }
    void ShowRewardAdsUpgradeBuilding(BuildingBase&, WindowUpgradeBuilding&) override {}
    bool IsAvailableAds() const override { return false; }
    void ShowRewardAdsWinLose(int, std::function<void()>) override {}
    void ShowAdsRecovery(Door&, RecoveryDoorWindow&) override {}
    void ShowAdsReincarnation(Boss&, ReincarnationWindow&) override {}
    void ShowFlyingGiftAds(const FlyingGiftData&) override {}

private:
    bool _available;
};

class FocusWatcher : public ::testing::Test {
protected:
    DeviceClock clock;  // first: outlives the app and puts the focus back
    GameApp app;
    // Members are initialised in the order they are declared, so this and the factory below must
    // come after the app they are taken from.
    Notifications& phone = app.GetEngine().Local<Notifications>();
    std::shared_ptr<IMemonsFactoryService> memons = app.Resolve<IMemonsFactoryService>();

    CheckerFocusApp& LoadingSceneWatcher() {
        app.Harness().LoadScene("Loading");
        app.Harness().Frames(1);
        auto* watcher = GameObject::FindObjectOfType<CheckerFocusApp>(true);
        // A reference is returned, so a missing watcher has to end the test here and not be
        // dereferenced.
        if (!watcher) throw std::runtime_error("no focus watcher in the loading scene");
        return *watcher;
    }
    // A watcher as the loading scene makes it, with the rubies ad's state chosen.
    CheckerFocusApp& WatcherWithRubiesAd(bool available) {
        CheckerFocusApp& watcher = LoadingSceneWatcher();
        // Constructs the scene's watcher again with the same kinds of services except the ads, so
        // the rest of its behaviour stays that of the game.
        watcher.Construct(app.Resolve<ILocalNotificationService>(), memons,
                          std::make_shared<RubiesAdAvailability>(available));
        return watcher;
    }
};

TEST_F(FocusWatcher, LosingFocusWithABottleWaitingAndTheRubiesAdAvailableRemindsOfTheBottle) {
    WatcherWithRubiesAd(true);
    memons->TestCreateOnlyBottle();
    const auto ready = memons->GetTimeFirstBottle();
    ASSERT_TRUE(ready);

    AppFocus::Set(false);

    ASSERT_EQ(phone.Scheduled().size(), 1u);
    EXPECT_EQ(phone.Scheduled()[0].IntentData, "AvailableBottle");
    // The reminder is due when the bottle is ready, not at a fixed delay after the focus was lost.
    EXPECT_EQ(phone.Scheduled()[0].FireTime, ready->UnixSeconds());
}

TEST_F(FocusWatcher, WithTheRubiesAdUsedUpOnlyTheRubiesReminderAtTheNextLocalMidnightRemains) {
    WatcherWithRubiesAd(false);
    memons->TestCreateOnlyBottle();

    AppFocus::Set(false);

    // A bottle is waiting here too, yet one reminder is scheduled and it is the rubies one.
    ASSERT_EQ(phone.Scheduled().size(), 1u);
    EXPECT_EQ(phone.Scheduled()[0].IntentData, "SimpleAds");
    EXPECT_EQ(phone.Scheduled()[0].FireTime, kNextLocalMidnight);
}

TEST_F(FocusWatcher, NothingToRemindOfSchedulesNothing) {
    WatcherWithRubiesAd(true);
    AppFocus::Set(false);
    EXPECT_TRUE(phone.Scheduled().empty());
    // The channel is registered only along with a reminder, so with nothing to say the phone gets
    // no channel either.
    EXPECT_EQ(phone.FindChannel("id1"), nullptr);
}

TEST_F(FocusWatcher, RegainingFocusDeletesTheChannelAndTheNextLossRegistersItAgain) {
    WatcherWithRubiesAd(false);
    AppFocus::Set(false);
    ASSERT_NE(phone.FindChannel("id1"), nullptr);

    AppFocus::Set(true);
    EXPECT_EQ(phone.FindChannel("id1"), nullptr);

    AppFocus::Set(false);
    EXPECT_NE(phone.FindChannel("id1"), nullptr);
    // One and not two: the reminder from the first loss has not piled up beside the second.
    EXPECT_EQ(phone.Scheduled().size(), 1u);
}

TEST_F(FocusWatcher, OfflineTheRealServicesLeaveTheRubiesReminderAndTheWatcherOutlivesTheScenes) {
    // Offline the network clock never loads, so the rubies ad counts as unavailable.
    LoadingSceneWatcher();
    memons->TestCreateOnlyBottle();
    // Leaves the scene that made the watcher, so only a watcher that is kept across scenes can
    // hear the focus change below.
    app.Harness().LoadScene("Menu");
    app.Harness().Frames(2);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Menu");
    EXPECT_NE(GameObject::FindObjectOfType<CheckerFocusApp>(true), nullptr)
        << "the watcher survives the scene";

    AppFocus::Set(false);

    ASSERT_EQ(phone.Scheduled().size(), 1u);
    EXPECT_EQ(phone.Scheduled()[0].IntentData, "SimpleAds");
    EXPECT_EQ(phone.Scheduled()[0].FireTime, kNextLocalMidnight);

    // A second pass through the loading scene keeps one watcher: one reminder per focus loss.
    AppFocus::Set(true);
    app.Harness().LoadScene("Loading");
    app.Harness().Frames(1);
    // Counts over all objects, because a search for one watcher would not notice a second.
    int watchers = 0;
    for (GameObject* object : app.GetEngine().Objects())
        if (object->GetComponent<CheckerFocusApp>()) ++watchers;
    EXPECT_EQ(watchers, 1);
}

TEST_F(FocusWatcher, GoneWatcherNoLongerHearsTheFocus) {
    // With the rubies ad unavailable a living watcher would schedule a reminder, so an empty list
    // shows that this one is no longer listening.
    CheckerFocusApp& watcher = WatcherWithRubiesAd(false);
    app.GetEngine().Destroy(&watcher.gameObject());
    // Lets a frame pass so that the destruction is carried out before the focus is lost.
    app.Harness().Frames(1);
    AppFocus::Set(false);
    EXPECT_TRUE(phone.Scheduled().empty());
}

}  // namespace
}  // namespace nk
