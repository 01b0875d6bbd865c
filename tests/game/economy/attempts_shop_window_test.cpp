/*
 * Drives the attempts shop by taps and checks what each way to pay does to the stock, the
 * currencies and the window. ShopGame opens the window through the UI factory, then hands it a
 * fake ad service that records requests and pays a reward only when the test calls Watch.
 * Purchases go through the game's own stats service, so a fresh stock of 3 becomes 5. A purchase
 * starts closing the window, and tests advance time before they expect it gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/ShopAttemptsWindow.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/NotEnoughCurrencyWindow.h"
#include "game/ui/WindowBase.h"
#include "tests/game/economy/attempts_support.h"

namespace nk {
namespace {

// An ad network whose rewarded ad is watched when the test says so.
class FakeAds final : public IAdsService {
public:
    bool available = true;
    // The window is held by Ref, which reads as null once the window is destroyed, so a late Watch
    // can't touch a dead one.
    struct Request {
        Ref<WindowBase> window;
        int countAttempts;
    };
    std::vector<Request> requests;
    // Set by ShopGame; Watch needs it to pay the reward.
    std::shared_ptr<IStatsService> stats;

    void ShowRewardAdsUpgradeBuilding(BuildingBase&, WindowUpgradeBuilding&) override {}
    bool IsAvailableAds() const override { return available; }
    void ShowRewardAdsWinLose(int, std::function<void()>) override {}
    void ShowAdsRecovery(Door&, RecoveryDoorWindow&) override {}
    void ShowAdsReincarnation(Boss&, ReincarnationWindow&) override {}
    void ShowFlyingGiftAds(const FlyingGiftData&) override {}
    void ShowAdsShopAttempts(WindowBase* windowShop, int countAttempts) override {
        requests.push_back({Ref<WindowBase>(windowShop), countAttempts});
    }
    // The ad of the last request watched to its end.
    void Watch() {
        const Request& r = requests.back();
        // Closes the window first, unless it is gone or already closing, and the reward is paid in
        // either case.
        if (WindowBase* w = r.window.Get(); w && !w->IsClosing()) w->Close();
        stats->IncCountAttempt(r.countAttempts);
    }
};

// The game with a UI root and the attempts shop opened through the UI factory, as the menu does.
class ShopGame : public attempts_test::AttemptsGame {
public:
    // The window needs a canvas to live on, and the fake needs the stats service before its first
    // Watch.
    ShopGame() {
        LoadUIRoot();
        ads->stats = stats;
    }
    // With the fake ad network unless told to keep the game's own.
    ShopAttemptsWindow* OpenShop(bool fakeAds = true) {
        app->Resolve<IUIFactoryService>()->ShowShopAttemptsWindow();
        auto* window = GameObject::FindObjectOfType<ShopAttemptsWindow>();
        if (!window) return nullptr;
        // Replaces the services the factory gave the window, so the ad button follows the fake's
        // answer and its taps land in requests.
        if (fakeAds) window->Construct(ads, stats, app->Resolve<IUIFactoryService>());
        Advance(0.3);  // its fade-in
        shop = window;
        return window;
    }
    // A window fading out counts as closed here, while shop itself turns null only when the object
    // is destroyed.
    bool ShopOpen() const { return shop && !shop->gameObject().GetComponent<WindowBase>()->IsClosing(); }
    static std::string CounterOf(NotEnoughCurrencyWindow& window) {
        Transform* counter = window.transform().Find("Panel/Counter/TextCounter");
        return counter ? counter->GetGameObject().GetComponent<Text>()->GetText() : "<none>";
    }
    std::vector<NotEnoughCurrencyWindow*> NotEnoughWindows() {
        return GameObject::FindObjectsOfType<NotEnoughCurrencyWindow>();
    }

    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    Ref<ShopAttemptsWindow> shop;
};

class ShopAttemptsWindowTest : public ::testing::Test, public ShopGame {};

TEST_F(ShopAttemptsWindowTest, ItOffersTwoAttemptsForTwentyRubiesOneTokenOrAnAd) {
    ShopAttemptsWindow* window = OpenShop();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CountAttemptsText()->GetText(), "+2");
    EXPECT_EQ(window->CountRubiesText()->GetText(), "-20");
    EXPECT_EQ(window->CountSkipAdsText()->GetText(), "-1");
    EXPECT_TRUE(window->AdsButton()->gameObject().ActiveInHierarchy());
}

TEST_F(ShopAttemptsWindowTest, TheAdButtonShowsOnlyWhenAnAdCanBeOffered) {
    // Set before the shop opens, since the window is handed the fake there.
    ads->available = false;
    ShopAttemptsWindow* window = OpenShop();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->AdsButton()->gameObject().ActiveInHierarchy());
    Tap(window->transform().Find("Panel/ButtonClose")->GetGameObject());
    Advance(0.5);
    EXPECT_FALSE(shop) << "the cross closes it";

    // With the game's own ad service the window asks it the same question.
    window = OpenShop(false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->AdsButton()->gameObject().ActiveInHierarchy(),
              app->Resolve<IAdsService>()->IsAvailableAds());
}

// One way to pay with a given balance; held counts the currency under test.
struct Purchase {
    const char* name;
    bool skipAds;  // pay with a token, else with rubies
    int held;
    bool bought;
};

TEST(ShopAttemptsWindowPurchase,
     EnoughCurrencyBuysAndClosesTooLittleOpensTheNotEnoughWindowAndChangesNothing) {
    const std::vector<Purchase> cases = {
        {"rubies, exactly enough", false, 20, true},
        {"rubies, plenty", false, 75, true},
        {"rubies, one short", false, 19, false},
        {"rubies, none", false, 0, false},
        {"token", true, 1, true},
        {"three tokens", true, 3, true},
        {"no token", true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShopGame game;
        // The other currency gets plenty, 40 rubies or 5 tokens, so paying from the wrong one
        // would succeed and show up in the checks below.
        game.save->UserData().StatsUserData.CountRubies = c.skipAds ? 40 : c.held;
        game.save->UserData().StatsUserData.CountSkipAds = c.skipAds ? c.held : 5;
        ShopAttemptsWindow* window = game.OpenShop();
        ASSERT_NE(window, nullptr);
        const int rubies = game.stats->CountRubies(), tokens = game.stats->CountSkipAds();
        game.Tap(c.skipAds ? window->SkipAdsButton()->gameObject() : window->RubiesButton()->gameObject());
        game.Advance(0.5);
        const int price = c.skipAds ? 1 : 20;
        if (c.bought) {
            // The 3 attempts of a fresh save plus the 2 bought.
            EXPECT_EQ(game.stats->CountAttempt(), 5);
            EXPECT_EQ(game.stats->CountRubies(), c.skipAds ? rubies : rubies - price);
            EXPECT_EQ(game.stats->CountSkipAds(), c.skipAds ? tokens - price : tokens);
            EXPECT_FALSE(game.shop) << "a purchase closes the window";
            EXPECT_TRUE(game.NotEnoughWindows().empty());
            game.save->Load();
            EXPECT_EQ(game.save->UserData().StatsUserData.CountAttempt, 5) << "saved";
        } else {
            EXPECT_EQ(game.stats->CountAttempt(), 3);
            EXPECT_EQ(game.stats->CountRubies(), rubies);
            EXPECT_EQ(game.stats->CountSkipAds(), tokens);
            EXPECT_TRUE(game.ShopOpen()) << "the shop stays open behind it";
            auto shown = game.NotEnoughWindows();
            // With 19 rubies the counter reads 1, the 20 asked less the 19 held; with no token it
            // reads 0/1.
            ASSERT_EQ(shown.size(), 1u);
            // It tells the rubies missing, and for other currencies held of needed.
            EXPECT_EQ(ShopGame::CounterOf(*shown[0]),
                      c.skipAds ? std::to_string(c.held) + "/" + std::to_string(price)
                                : std::to_string(price - c.held));
        }
    }
}

TEST_F(ShopAttemptsWindowTest, ADoubleTapOnABuyButtonBuysOnce) {
    // Enough for five purchases, so the balance would not stop a second one: it would leave 60
    // rubies and 7 attempts.
    save->UserData().StatsUserData.CountRubies = 100;
    ShopAttemptsWindow* window = OpenShop();
    ASSERT_NE(window, nullptr);
    Tap(window->RubiesButton()->gameObject());
    Tap(window->RubiesButton()->gameObject());
    // Called directly, it passes by the button, so the window itself has to refuse a repeat.
    window->OnRubiesClicked();  // and a third in the same frame
    Advance(0.5);
    EXPECT_EQ(stats->CountAttempt(), 5);
    EXPECT_EQ(stats->CountRubies(), 80);
}

TEST_F(ShopAttemptsWindowTest, TheAdIsAskedForOnceAndItsRewardClosesTheWindow) {
    ShopAttemptsWindow* window = OpenShop();
    ASSERT_NE(window, nullptr);
    Tap(window->AdsButton()->gameObject());
    Tap(window->AdsButton()->gameObject());
    ASSERT_EQ(ads->requests.size(), 1u) << "a double tap asks for one ad";
    EXPECT_EQ(ads->requests[0].window.Get(), window->gameObject().GetComponent<WindowBase>());
    EXPECT_EQ(ads->requests[0].countAttempts, 2);

    // An ad that never came: the button can be tried again a moment later.
    Advance(ShopAttemptsWindow::AdsTapGuardSeconds + 0.1);
    // The guard of AdsTapGuardSeconds has run out by now, so this tap counts.
    Tap(window->AdsButton()->gameObject());
    ASSERT_EQ(ads->requests.size(), 2u);
    // Only the last request is paid, so the unanswered first one adds nothing: 3 + 2 = 5.
    ads->Watch();
    Advance(0.5);
    EXPECT_EQ(stats->CountAttempt(), 5);
    EXPECT_FALSE(shop);
}

// Attempts bought over a full stock do not regenerate until fewer than 3 are left.
TEST_F(ShopAttemptsWindowTest, BuyingTwoAtTwoGivesFourAndRegenerationWaits) {
    Connect();
    // With the network time known, dropping to 2 starts the countdown, which the check below
    // confirms before the purchase stops it.
    stats->IncCountAttempt(-1);
    save->UserData().StatsUserData.CountRubies = 20;
    Advance(2);
    ASSERT_GT(attempts->SecondsUntilAttempt().Value(), 0);
    ShopAttemptsWindow* window = OpenShop();
    ASSERT_NE(window, nullptr);
    Tap(window->RubiesButton()->gameObject());
    Advance(2);
    // 2 + 2 = 4, one above the cap of 3, and the 20 rubies are spent to the last.
    EXPECT_EQ(stats->CountAttempt(), 4);
    EXPECT_EQ(stats->CountRubies(), 0);
    EXPECT_EQ(attempts->SecondsUntilAttempt().Value(), 0);
    // Longer than a whole period: a countdown that was merely hidden would have paid an attempt by
    // now.
    Advance(AttemptsGame::kWait + 5);
    EXPECT_EQ(stats->CountAttempt(), 4);
}

}  // namespace
}  // namespace nk
