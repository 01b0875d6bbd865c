/*
 * Checks the paid boosters of a player in bed: the first start costs an ad, a later one 20 rubies,
 * and a start runs 20 s of effect plus 120 s of cooldown. Each test calls InBed, picks a button by
 * type, opens the offer with TapBooster and pays with Confirm. TapBooster hands the opened window
 * the test's scripted ad service, so the outcome of an ad is decided by its flags. Results are
 * read from the player or the door, the ruby count and the recorded analytics calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/IStatsService.h"
#include "game/match/AgentBossesFactory.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/ui/ActivateBoosterSurvPaidWindow.h"
#include "game/match/ui/ButtonActivateBoosterSurvPayd.h"
#include "game/match/ui/Timer.h"
#include "game/online/AdapterAnalyticsServicePlaceholder.h"
#include "game/online/IAdsService.h"
#include "game/ui/NotEnoughCurrencyWindow.h"
#include "hud_support.h"

namespace nk {
namespace {

// An ad network with an ad always there, watched to its end (or failing to load when told).
class RewardedAds final : public IAdsService {
public:
    // The flags are read at call time, so a test can change them while a window is open. The
    // counter also counts ads that fail to load.
    bool available = true;
    bool failLoad = false;
    int shown = 0;
    void ShowRewardAdsUpgradeBuilding(BuildingBase&, WindowUpgradeBuilding&) override {}
    bool IsAvailableAds() const override { return available; }
    void ShowRewardAdsWinLose(int, std::function<void()>) override {}
    void ShowAdsRecovery(Door&, RecoveryDoorWindow&) override {}
    void ShowAdsReincarnation(Boss&, ReincarnationWindow&) override {}
    void ShowFlyingGiftAds(const FlyingGiftData&) override {}
    // One of the two callbacks runs before this returns, so a reward or a failure is already
    // handled when the click comes back.
    void ShowRewardAds(std::function<void()> reward, std::function<void()> failedLoad) override {
        ++shown;
        if (failLoad)
            failedLoad();
        else
            reward();
    }
};

// Night 4 (four minutes) with the player in bed and the bosses made harmless, so the night outlasts
// a booster's whole cycle.
class PaidBooster : public hud::NightScreen {
protected:
    std::shared_ptr<RewardedAds> ads = std::make_shared<RewardedAds>();
    double bedTime = 0;

    IStatsService& Stats() { return *app.Resolve<IStatsService>(); }
    // The service is used through its increment, so the target is reached by the difference: from
    // 50 to 19 adds -31.
    void SetRubies(int rubies) { Stats().IncCountRubies(rubies - Stats().CountRubies()); }
    Survivalist& Mine() { return *Core().GetMineSurvivalist(); }
    // Finds the door by its owner, compared by address. Null when no room's door belongs to the
    // player.
    Door* PlayersDoor() {
        for (Room* room : Core().Rooms())
            if (room->Door && room->Door->GetSurvivalist() == &Mine()) return room->Door.Get();
        return nullptr;
    }
    void InBed() {
        StartNight(4);
        for (int i = 0; i < 60 && !Mine().IsOnBed.Value(); ++i) app.Harness().Advance(0.5);
        ASSERT_TRUE(Mine().IsOnBed.Value());
        AdvanceTo(10.5);
        // Harmless changes just the bosses in the factory at that moment, so it comes after the
        // advance to 10.5 s and not at the start of the night.
        Harmless();
        bedTime = Now();
    }
    void Harmless() {
        // A damage factor of 0 turns the boss's level damage into 0, so the door and the player
        // last through a 140 s cycle.
        for (Boss* boss : Core().GetBossFactory()->CurrentBosses()) boss->BoosterValuesBoss.MultiplyDamage = 0;
    }
    ButtonActivateBoosterSurvPayd& Button(BoosterSurvPaidType type) {
        for (auto* button : Shown<ButtonActivateBoosterSurvPayd>())
            if (button->Type() == type) return *button;
        throw std::logic_error("no paid booster button");
    }
    // Taps the button; the window it opens (if any) gets the test's ads.
    ActivateBoosterSurvPaidWindow* TapBooster(ButtonActivateBoosterSurvPayd& button) {
        Tap(button.gameObject());
        app.Harness().Frames(1);
        // Null when the tap opened no offer, as during a cooldown or with too few rubies.
        auto* window = One<ActivateBoosterSurvPaidWindow>();
        // Construct is run again to swap in the test's ads. It has to happen before the
        // confirmation, which uses the service held by the window.
        if (window)
            window->Construct(app.Resolve<ITranslateService>(), ads,
                              app.GetContainer().Resolve<AdapterAnalyticsServicePlaceholder>());
        return window;
    }
    // Returns when the tap landed (the start, when it starts anything).
    double Confirm(ActivateBoosterSurvPaidWindow& window) {
        app.Harness().Advance(0.3);  // the window has faded in
        Tap(window.ButtonActivate()->gameObject());
        // Taken before the closing wait, or the offsets measured from it would be 0.3 s late.
        const double tapped = Now();
        app.Harness().Advance(0.3);
        return tapped;
    }
    std::vector<std::string> Analytics() {
        return app.GetContainer().Resolve<AdapterAnalyticsServicePlaceholder>()->Calls;
    }
    // The whole recorded call has to match, with its arguments, as in
    // SendAdsRewardShown(Activate_booster).
    int CountOf(const std::string& call) {
        auto calls = Analytics();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

TEST_F(PaidBooster, TheFirstStartIsAnAdThenTwentyRubiesAndNineteenAreNotEnough) {
    InBed();
    ButtonActivateBoosterSurvPayd& vampirism = Button(BoosterSurvPaidType::Vampirism);
    EXPECT_TRUE(vampirism.IconAds()->ActiveInHierarchy()) << "the first start is paid by an ad";
    EXPECT_FALSE(vampirism.PriceRubiesPanel()->ActiveSelf());
    // With 50 rubies at hand, an unchanged count after the start proves that the ad paid and not
    // the purse.
    SetRubies(50);

    ActivateBoosterSurvPaidWindow* offer = TapBooster(vampirism);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->IconAds()->ActiveSelf());
    EXPECT_FALSE(offer->IconRuby()->ActiveSelf());
    EXPECT_EQ(offer->TextTitle()->GetText(), "Vampirism");
    EXPECT_EQ(offer->DescriptionText()->GetText(), "Your turret hits heal your door for 20 s. Ready again 120 s later.");
    EXPECT_EQ(offer->IconBooster()->Sprite(), "icon_vampirism");
    app.Harness().Advance(0.3);
    Shot("boss-paid-window");
    const double started = Confirm(*offer);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_TRUE(Shown<ActivateBoosterSurvPaidWindow>().empty());
    EXPECT_TRUE(Mine().IsVampire());
    EXPECT_EQ(Stats().CountRubies(), 50) << "the ad paid";
    EXPECT_EQ(CountOf("SendActivateVampirism()"), 1);
    EXPECT_EQ(CountOf("SendAdsRewardShown(Activate_booster)"), 1);
    EXPECT_FALSE(vampirism.IsReady());
    EXPECT_FALSE(vampirism.PricePanels()->ActiveSelf());

    // The pairs of checks stand 0.2 s on each side of a boundary: 20 s ends the effect, 20 + 120 =
    // 140 s ends the cooldown. At 20.2 s, 119.8 s remain and are shown rounded up as 02:00.
    AdvanceTo(started + 19.8);
    EXPECT_TRUE(Mine().IsVampire());
    EXPECT_FALSE(vampirism.GetTimer()->gameObject().ActiveSelf());
    AdvanceTo(started + 20.2);
    EXPECT_FALSE(Mine().IsVampire()) << "20 s of effect";
    ASSERT_TRUE(vampirism.GetTimer()->gameObject().ActiveSelf()) << "the cooldown shows";
    EXPECT_EQ(vampirism.GetTimer()->TextTimer()->GetText(), "02:00");

    AdvanceTo(started + 60);
    EXPECT_EQ(TapBooster(vampirism), nullptr) << "a tap while it cools down does nothing";
    AdvanceTo(started + 139.8);
    EXPECT_FALSE(vampirism.IsReady());
    AdvanceTo(started + 140.2);
    EXPECT_TRUE(vampirism.IsReady()) << "usable again 140 s after the start";
    EXPECT_TRUE(vampirism.PriceRubiesPanel()->ActiveInHierarchy());
    EXPECT_FALSE(vampirism.IconAds()->ActiveSelf());
    EXPECT_EQ(vampirism.CountPriceText()->GetText(), "20");
    EXPECT_FALSE(vampirism.GetTimer()->gameObject().ActiveSelf()) << "the countdown hid itself, ready for the next";

    SetRubies(19);
    EXPECT_EQ(TapBooster(vampirism), nullptr);
    auto* notEnough = One<NotEnoughCurrencyWindow>();
    ASSERT_NE(notEnough, nullptr) << "19 rubies are not enough";
    Destroy(&notEnough->gameObject());
    app.Harness().Frames(1);

    SetRubies(25);
    offer = TapBooster(vampirism);
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->IconAds()->ActiveSelf());
    EXPECT_TRUE(offer->IconRuby()->ActiveSelf());
    EXPECT_EQ(offer->CountPriceText()->GetText(), "20");
    Confirm(*offer);
    EXPECT_EQ(ads->shown, 1) << "no ad for the second start";
    EXPECT_EQ(Stats().CountRubies(), 5);
    EXPECT_TRUE(Mine().IsVampire());
    EXPECT_EQ(vampirism.CountActivate(), 2);
}

// The ruby count is checked twice, when the button is tapped and again at the confirmation. The
// first start is spent on the ad, since only a later one costs rubies.
TEST_F(PaidBooster, AConfirmationAfterTheRubiesWereSpentElsewhereIsRefused) {
    InBed();
    ButtonActivateBoosterSurvPayd& patron = Button(BoosterSurvPaidType::DemonPatron);
    ActivateBoosterSurvPaidWindow* offer = TapBooster(patron);
    ASSERT_NE(offer, nullptr);
    const double started = Confirm(*offer);
    ASSERT_NE(PlayersDoor(), nullptr);
    EXPECT_TRUE(PlayersDoor()->IsInvulnerability()) << "the door cannot be damaged";
    EXPECT_EQ(CountOf("SendActivateDemonPatron()"), 1);
    AdvanceTo(started + 140.2);
    ASSERT_TRUE(patron.IsReady());

    SetRubies(20);
    offer = TapBooster(patron);
    ASSERT_NE(offer, nullptr);
    SetRubies(5);  // spent while the window was open
    Confirm(*offer);
    EXPECT_NE(One<NotEnoughCurrencyWindow>(), nullptr);
    EXPECT_EQ(Stats().CountRubies(), 5);
    EXPECT_TRUE(patron.IsReady()) << "nothing started";
    EXPECT_EQ(patron.CountActivate(), 1);
    EXPECT_EQ(CountOf("SendActivateDemonPatron()"), 1);
}

TEST_F(PaidBooster, TwoOpenConfirmationsStartTheBoosterOnceAndAFailedAdStartsNothing) {
    InBed();
    ButtonActivateBoosterSurvPayd& vampirism = Button(BoosterSurvPaidType::Vampirism);
    ads->failLoad = true;
    ActivateBoosterSurvPaidWindow* offer = TapBooster(vampirism);
    ASSERT_NE(offer, nullptr);
    Confirm(*offer);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_TRUE(Shown<ActivateBoosterSurvPaidWindow>().empty()) << "a failed load closes the window";
    EXPECT_TRUE(vampirism.IsReady());
    EXPECT_FALSE(Mine().IsVampire());

    // Nothing was started, so the next offer is still paid by an ad.
    ads->failLoad = false;
    ads->available = false;
    offer = TapBooster(vampirism);
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->ButtonActivate()->Interactable()) << "no ad to watch";
    // The tap lands on a button that is not interactable, so the ad count stays at 1.
    Confirm(*offer);
    EXPECT_EQ(ads->shown, 1);
    ads->available = true;
    // Construct run again on the open window takes in the changed availability and frees its
    // button.
    offer->Construct(app.Resolve<ITranslateService>(), ads,
                     app.GetContainer().Resolve<AdapterAnalyticsServicePlaceholder>());
    EXPECT_TRUE(offer->ButtonActivate()->Interactable());

    // a second window over the first: both confirmed, one start
    vampirism.OnClickButton();
    app.Harness().Frames(1);
    auto windows = Shown<ActivateBoosterSurvPaidWindow>();
    ASSERT_EQ(windows.size(), 2u);
    for (auto* window : windows)
        window->Construct(app.Resolve<ITranslateService>(), ads,
                          app.GetContainer().Resolve<AdapterAnalyticsServicePlaceholder>());
    app.Harness().Advance(0.3);
    // Both windows were opened while the booster was ready. The first click starts it, so the
    // second has to be refused at the confirmation itself.
    for (auto* window : windows) window->OnClickActivate();
    EXPECT_EQ(vampirism.CountActivate(), 1);
    EXPECT_EQ(CountOf("SendActivateVampirism()"), 1);
}

}  // namespace
}  // namespace nk
