// Gifts crossing the night's screen on their schedule, tapped as a player taps them.
#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "game/data/FlyingGiftsData.h"
#include "game/data/IStaticDataService.h"
#include "game/match/Survivalist.h"
#include "game/match/ui/FlyingGiftArea.h"
#include "game/match/ui/FlyingGiftCollectedWindow.h"
#include "game/match/ui/FlyingGiftWindow.h"
#include "hud_support.h"

namespace nk {
namespace {

// Only the time is required: Gift(30) is a free gift of 50 coins due 30 s into the night, with no
// second currency and no ad to watch.
FlyingGiftData Gift(int time, TypeFlyingGift type = TypeFlyingGift::Coins, int count = 50, int secondary = 0,
                    bool ads = false) {
    FlyingGiftData data;
    data.TimeEmergence = time;
    data.Type = type;
    data.Count = count;
    data.CountSecondary = secondary;
    data.IsAds = ads;
    return data;
}

class HudGifts : public hud::NightScreen {
protected:
    // The tests call this before StartNight, so the list is already with the data service when the
    // night loads.
    void Schedule(std::vector<FlyingGiftData> gifts) {
        auto data = std::make_shared<FlyingGiftsData>();
        data->FlyingGiftDatas = std::move(gifts);
        app.Resolve<IStaticDataService>()->SetFlyingGiftsData(data);
    }
    std::vector<FlyingGift*> Gifts() { return Shown<FlyingGift>(); }
    // One() gives null unless exactly one piece of the type is on screen, so this may be called
    // only after StartNight, while a single area is shown.
    FlyingGiftArea& Area() { return *One<FlyingGiftArea>(); }
    float Coins() { return Core().GetMineSurvivalist()->CountCoins.Value(); }
    float Energy() { return Core().GetMineSurvivalist()->CountEnergy.Value(); }
    void Fade() { app.Harness().Advance(0.3); }
};

TEST_F(HudGifts, TheTimeAGiftWaitsForItsTapPushesTheNextOneBack) {
    Schedule({Gift(30), Gift(40)});
    StartNight(1);
    AdvanceTo(29.9);
    EXPECT_TRUE(Gifts().empty());
    AdvanceTo(30.1);
    ASSERT_EQ(Gifts().size(), 1u);
    AdvanceTo(41);
    EXPECT_EQ(Gifts().size(), 1u) << "the second waits while the first is on screen";
    // The first gift came at 30 s and is tapped at 45.05, so it has waited about 15 s. That time
    // is added to the second gift's 40 s, which makes it due near 55.05, between the checks at
    // 54.8 and 55.2.
    AdvanceTo(45.05);
    Tap(Gifts()[0]->gameObject());
    app.Harness().Frames(1);
    EXPECT_TRUE(Gifts().empty());
    EXPECT_EQ(Shown<FlyingGiftWindow>().size(), 1u) << "the tap opens the gift's window";
    EXPECT_NEAR(Area().CommutativeTimeWaiting(), 15.0f, 0.1f);
    AdvanceTo(54.8);
    EXPECT_TRUE(Gifts().empty()) << "40 s plus the 15 s the first waited";
    AdvanceTo(55.2);
    EXPECT_EQ(Gifts().size(), 1u);
    // The second gift is still on screen here, so finished speaks of the schedule being used up,
    // not of the last gift being answered.
    EXPECT_TRUE(Area().IsFinished()) << "nothing more on the list";
}

TEST_F(HudGifts, AnEmptyScheduleSpawnsNothing) {
    Schedule({});
    StartNight(1);
    AdvanceTo(5);
    EXPECT_TRUE(Gifts().empty());
    EXPECT_TRUE(Area().IsFinished());
}

TEST_F(HudGifts, AFreeGiftIsCollectedOnceForADoubleTap) {
    Schedule({Gift(2, TypeFlyingGift::CoinsAndEnergy, 50, 20)});
    StartNight(1);
    AdvanceTo(2.5);
    ASSERT_EQ(Gifts().size(), 1u);
    // Both balances are read after the gift appears and compared exactly later, so the test relies
    // on nothing else paying or charging the player during the two fades.
    const float coins = Coins(), energy = Energy();
    Tap(Gifts()[0]->gameObject());
    FlyingGiftWindow* window = One<FlyingGiftWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsAdsIconShown());
    Fade();
    Tap(window->GetButton()->gameObject());
    Tap(window->GetButton()->gameObject());  // during the closing fade
    window->OnClickButtonFree();              // and once more, straight
    Fade();
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(Energy(), energy + 20);
    auto collected = Shown<FlyingGiftCollectedWindow>();
    ASSERT_EQ(collected.size(), 1u) << "one collected window";
    EXPECT_FALSE(collected[0]->IsOneCurrencyShown());
    EXPECT_EQ(collected[0]->GetTwoCurrencyPanel()->CountCoinsText()->GetText(), "50");
    EXPECT_EQ(collected[0]->GetTwoCurrencyPanel()->CountEnergyText()->GetText(), "20");
}

TEST_F(HudGifts, AnAdGiftWithoutAdsCannotBeTakenAndClosingForfeitsIt) {
    // The free gift at 3 s follows the ad gift so that the test can see the schedule go on after a
    // forfeit.
    Schedule({Gift(2, TypeFlyingGift::Energy, 200, 0, true), Gift(3)});
    StartNight(1);
    AdvanceTo(2.5);
    ASSERT_EQ(Gifts().size(), 1u);
    const float energy = Energy();
    Tap(Gifts()[0]->gameObject());
    FlyingGiftWindow* window = One<FlyingGiftWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsAdsIconShown());
    EXPECT_FALSE(window->GetButton()->Interactable());
    Fade();
    TapChild(*window, "ButtonClose");
    Fade();
    EXPECT_TRUE(Shown<FlyingGiftWindow>().empty());
    EXPECT_EQ(Energy(), energy);
    // The ad gift waited from 2 s to 2.5 s, which moves the next one from 3 s to about 3.5 s. Two
    // fades have brought the clock to 3.1, and this second takes it to 4.1, past that moment.
    app.Harness().Advance(1);
    ASSERT_EQ(Gifts().size(), 1u) << "the next gift comes; the lost one does not";
    // The forfeited gift was Energy, so Coins proves that this is the second entry and not the
    // first one coming back.
    EXPECT_EQ(Gifts()[0]->Data().Type, TypeFlyingGift::Coins);
}

TEST_F(HudGifts, AOneCurrencyGiftShowsItsIconAndCount) {
    Schedule({Gift(2, TypeFlyingGift::Coins, 200)});
    StartNight(1);
    AdvanceTo(2.5);
    ASSERT_EQ(Gifts().size(), 1u);
    Tap(Gifts()[0]->gameObject());
    Fade();
    Tap(One<FlyingGiftWindow>()->GetButton()->gameObject());
    Fade();
    FlyingGiftCollectedWindow* collected = One<FlyingGiftCollectedWindow>();
    ASSERT_NE(collected, nullptr);
    EXPECT_TRUE(collected->IsOneCurrencyShown());
    EXPECT_TRUE(collected->IsCoinIconShown());
    EXPECT_EQ(collected->TextCountCurrency()->GetText(), "200");
}

}  // namespace
}  // namespace nk
