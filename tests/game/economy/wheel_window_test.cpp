// The wheel of fortune on the menu, driven by taps with the network clock in the test's hands:
// the free spin once a day, token and ad spins, the drawn sector and its payment, the save.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SystemLanguage.h"
#include "game/data/UserData.h"
#include "game/economy/DailyRewardWindow.h"
#include "game/economy/WheelFortune.h"
#include "game/economy/WheelFortuneCollectedWindow.h"
#include "game/frame/IRandomizationProvider.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/WindowBase.h"
#include "tests/game/economy/clocked_game.h"
#include "support/KeepShot.h"

namespace nk {
namespace {

// The start moment below adds 199 days, not 200, to 1 January 2025, because that date is itself
// day 1 of the year.
constexpr int64_t kDay = DateTime::kSecondsPerDay;
// 2025-07-19 10:00 UTC: day 200 of the year.
constexpr int64_t kDay200 = 1735689600 + 199 * kDay + 10 * 3600;
// A turn runs 7 s, the outline shows for 1 s, then the prize is paid.
constexpr double kWholeSpin = 8.3;

// Always the same draw, so the test picks the sector.
class FixedDraw final : public IRandomizationProvider {
public:
    explicit FixedDraw(double value) : _value(value) {}
    double NextRandomValue() override { return _value; }

private:
    double _value;
};

// What a spin can change, held together so that one comparison also catches a payment in the wrong
// currency. The defaulted equality covers every field.
struct Purse {
    int rubies, attempts, skipAds, noki, mara;
    bool operator==(const Purse&) const = default;
};

class WheelWindow : public ::testing::Test, public economy_test::ClockedGame {
protected:
    // The save is prepared before the scene loads, since the menu reads it at start-up. With
    // online false the clock is never given the network time, so the free spin stays unavailable.
    explicit WheelWindow(bool online = true, AdsSdkResult ads = AdsSdkResult::Watched)
        : ClockedGame(kDay200, online, 0) {
        Screen::Reset();
        Sdk().SetResult(ads);
        // before the first frame: past a first run's grace period without ads
        save->UserData().checkingFirstStartInGameData.IsFirstStartForAds = false;
        save->UserData().LangId = static_cast<int>(SystemLanguage::English);
        app->Harness().LoadScene("Menu");
        if (online) Connect();
        Advance(1);  // the ad SDK is up and its first ad has loaded
        // the menu opens its own start-up windows once the time is known: not the ones under test
        for (auto* opened : GameObject::FindObjectsOfType<DailyRewardWindow>()) Destroy(&opened->gameObject());
        for (auto* opened : GameObject::FindObjectsOfType<WheelFortune>()) Destroy(&opened->gameObject());
        // Destruction is carried out in a later frame, so time has to pass before the test may
        // count windows.
        Advance(0.1);
    }
    ~WheelWindow() override { Screen::Reset(); }

    AdsSdk& Sdk() { return app->GetEngine().Local<AdsSdk>(); }

    // Returns the only wheel in the game; the reference is good until that window is closed or
    // destroyed.
    WheelFortune& Open() {
        // the menu may have opened its own at start-up: the test's is the only one
        for (auto* other : GameObject::FindObjectsOfType<WheelFortune>()) Destroy(&other->gameObject());
        // Lets the destroyed windows disappear, or the count below would include them.
        Advance(0.05);
        app->Resolve<IUIFactoryService>()->ShowWheelFortune();
        Advance(0.3);  // faded in
        auto wheels = GameObject::FindObjectsOfType<WheelFortune>();
        EXPECT_EQ(wheels.size(), 1u);
        return *wheels.at(0);
    }
    // The next draws land on sector number.
    void Force(WheelFortune& wheel, int number) {
        // Feeds the picker the adjusted weight of the wanted entry as its random value, so tests
        // need not know the ranges. The draw stays fixed on this wheel until the next call; a
        // number that matches no entry leaves the picker as it was.
        auto& picker = wheel.Prize()->Picker();
        for (const auto& entry : picker.Weights())
            if (entry.Value == number) picker.SetProvider(std::make_shared<FixedDraw>(entry.AdjustedWeight));
    }
    // Returns a snapshot by value, so one taken before a spin does not change with it.
    Purse Held() const {
        return {stats->CountRubies(), stats->CountAttempt(), stats->CountSkipAds(),
                stats->GetCountBossCards(TypeBoss::Noki), stats->GetCountBossCards(TypeBoss::Mara)};
    }
    int CollectedWindows() {
        return static_cast<int>(GameObject::FindObjectsOfType<WheelFortuneCollectedWindow>().size());
    }
    WheelFortuneCollectedWindow* Collected() { return GameObject::FindObjectOfType<WheelFortuneCollectedWindow>(); }
    // Goes through the save each time, so it still reads the current data after a Load.
    WheelFortuneSpinData& Spins() { return save->UserData().WheelFortuneSpinData; }
    // Taps through the UI, so a disabled or covered button behaves as it does for a player. The
    // ASSERT leaves only this helper, not the calling test.
    void TapButton(Button* button) {
        ASSERT_NE(button, nullptr);
        Tap(button->gameObject());
    }
    void CloseCollected() {
        // Time has to pass after each close, or the same window would be found again.
        while (auto* c = Collected()) {
            c->GetWindowBase()->Close();
            Advance(0.3);
        }
    }
    // Where the wheel stopped, relative to sector number: 0 means the sector sits under the pointer.
    static float OffsetFromPointer(WheelFortune& wheel, int number) {
        // Eight sectors take 45 degrees each. With sector 3 and a rotation of -1230, the sum is
        // -1230 + 135 = -1095, and fmod leaves -15: 15 degrees off centre. fmod keeps the sign, so
        // the result can lie anywhere between -360 and 360, and the two steps below bring it into
        // -180 to 180.
        float a = std::fmod(wheel.Wheel()->transform().LocalRotation() + 45.0f * static_cast<float>(number), 360.0f);
        if (a > 180) a -= 360;
        if (a < -180) a += 360;
        return a;
    }

    std::filesystem::path Shot(const std::string& name) {
        return KeepShot(app->GetEngine(), app->Harness().DataDir(), name);
    }
};

class WheelWindowOffline : public WheelWindow {
protected:
    // Skips Connect, so the menu starts without a known time; a test may still connect later.
    WheelWindowOffline() : WheelWindow(false) {}
};

TEST_F(WheelWindow, ANewSaveOffersTheFreeSpinWhichPaysTheDrawnSectorOnceEvenOnADoubleTap) {
    auto& wheel = Open();
    ASSERT_EQ(wheel.Sectors().size(), 8u);
    EXPECT_TRUE(wheel.ButtonFreeSpin()->gameObject().ActiveSelf());
    EXPECT_TRUE(wheel.ButtonFreeSpin()->IsInteractable());
    EXPECT_FALSE(wheel.ButtonsPaidGroupSpin()->ActiveSelf());
    Force(wheel, 3);  // two attempts
    const Purse before = Held();
    TapButton(wheel.ButtonFreeSpin());
    // The second tap comes while the first spin is under way and must be swallowed; the purse and
    // the single prize window below prove it.
    TapButton(wheel.ButtonFreeSpin());
    EXPECT_TRUE(wheel.BlockPanel()->ActiveSelf());
    Advance(4);
    EXPECT_EQ(Held(), before) << "nothing before the wheel stops";
    // The rest of the same spin: 4 seconds have already passed.
    Advance(kWholeSpin - 4);
    Purse expected = before;
    expected.attempts += 2;
    EXPECT_EQ(Held(), expected);
    EXPECT_FALSE(wheel.BlockPanel()->ActiveSelf());
    ASSERT_EQ(CollectedWindows(), 1);
    EXPECT_EQ(Collected()->CountCurrencyText()->GetText(), "2");
    EXPECT_EQ(Collected()->IconCurrency()->Sprite(), "icon_attempt");
    EXPECT_FALSE(Collected()->IconBoss()->gameObject().ActiveSelf());
    // the drawn sector under the pointer, three turns and a little jitter away
    const float angle = wheel.Wheel()->transform().LocalRotation();
    // Three full turns and sector 3: -(3 * 360 + 3 * 45) = -1215. The jitter of at most 20 degrees
    // is less than half a sector, 22.5, so the pointer stays inside the drawn one.
    EXPECT_GE(angle, -1215.0f - 20);
    EXPECT_LE(angle, -1215.0f + 20);
    // The jitter comes in whole degrees.
    EXPECT_FLOAT_EQ(angle, std::round(angle));
    EXPECT_FALSE(wheel.ButtonFreeSpin()->gameObject().ActiveSelf());
    EXPECT_TRUE(wheel.ButtonsPaidGroupSpin()->ActiveSelf());

    EXPECT_EQ(Spins().LastDayYearCollected, 200);
    EXPECT_EQ(Spins().CountCollectingOfDay, 1);
    // Replaces the data in memory with the file, so the checks below fail if the spin was paid but
    // not saved.
    save->Load();  // what the file holds
    EXPECT_EQ(Spins().LastDayYearCollected, 200);
    EXPECT_EQ(Spins().CountCollectingOfDay, 1);
    EXPECT_EQ(stats->CountAttempt(), expected.attempts);
}

TEST_F(WheelWindow, EverySectorStopsUnderThePointerAndPaysItsOwnReward) {
    // today's free spin is taken: the token button is out
    Spins().LastDayYearCollected = 200;
    // Day and second are set together and before the window opens, so it starts with the paid
    // buttons.
    Spins().LastSecondCollected = clock->GetCurrentTotalSeconds();
    auto& wheel = Open();
    ASSERT_TRUE(wheel.ButtonsPaidGroupSpin()->ActiveSelf());
    // One token for each of the eight spins, so the loop cannot run out.
    stats->IncCountSkipAds(8);
    // The pointer to member names the purse field a sector pays into, so one loop body can check
    // all currencies.
    struct Case {
        int sector;
        int Purse::*currency;
        int count;
    };
    const Case cases[] = {{0, &Purse::rubies, 5},   {1, &Purse::noki, 2},     {2, &Purse::skipAds, 1},
                          {3, &Purse::attempts, 2}, {4, &Purse::rubies, 15},  {5, &Purse::mara, 3},
                          {6, &Purse::skipAds, 3},  {7, &Purse::rubies, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sector);
        Force(wheel, c.sector);
        Purse expected = Held();
        // The token is paid in the same currency that two sectors give out: sector 2 takes 1 and
        // pays 1, leaving the purse unchanged, and sector 6 ends at +2.
        expected.skipAds -= 1;  // the token
        expected.*c.currency += c.count;
        TapButton(wheel.SkipAdsSpinButton());
        Advance(kWholeSpin);
        EXPECT_EQ(Held(), expected);
        EXPECT_LE(std::fabs(OffsetFromPointer(wheel, c.sector)), 20.0f);
        ASSERT_NE(Collected(), nullptr);
        EXPECT_EQ(Collected()->CountCurrencyText()->GetText(), std::to_string(c.count));
        // An open prize window would be found again by Collected in the next round and hide a
        // missing one.
        CloseCollected();
    }
}

TEST_F(WheelWindow, ABossCardSectorPaysThatBossAndShowsItsPicture) {
    auto& wheel = Open();
    Force(wheel, 5);  // three of Mara's cards
    const Purse before = Held();
    TapButton(wheel.ButtonFreeSpin());
    Advance(kWholeSpin);
    EXPECT_EQ(Held().mara, before.mara + 3);
    // Cards are counted per boss, so a payment to the wrong one would show here.
    EXPECT_EQ(Held().noki, before.noki);
    ASSERT_NE(Collected(), nullptr);
    EXPECT_TRUE(Collected()->IconBoss()->gameObject().ActiveSelf());
    EXPECT_EQ(Collected()->IconBoss()->Sprite(), "boss_mara_full");
    EXPECT_EQ(Collected()->IconCurrency()->Sprite(), "icon_cards_boss");
    // The sector on the wheel must promise the same boss as the prize window.
    EXPECT_EQ(wheel.Sectors()[5].Get()->IconBoss()->Sprite(), "boss_mara_full");
}

TEST_F(WheelWindow, TheFreeSpinComesBackWithTheNextDayButNeverWithAClockSetBack) {
    auto& wheel = Open();
    // The sector is left to chance, since only the date of the spin matters here.
    TapButton(wheel.ButtonFreeSpin());
    Advance(kWholeSpin);
    CloseCollected();
    struct Step {
        const char* when;
        int64_t shift;
        bool due;
    };
    // each shift is from the moment of the free spin on day 200
    const Step steps[] = {{"later the same day", 13 * 3600, false},
                          {"the day before", -kDay, false},
                          {"a week before", -7 * kDay, false},
                          {"the next day", kDay, true}};
    // Each shift counts from this one moment, not from the step before. The spin took place
    // shortly after 10:00, so 13 hours later is about 23:00, still day 200. The two earlier dates
    // are days 199 and 193: they differ from the stored day, so a plain "not the same day" check
    // would wrongly give a spin.
    const int64_t spinAt = clock->GetServerTimeUtcSeconds();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.when);
        Connect(spinAt + s.shift);
        Advance(1.1);  // the window checks every second
        EXPECT_EQ(wheel.IsFreeSpinDue(), s.due);
        EXPECT_EQ(wheel.ButtonFreeSpin()->gameObject().ActiveSelf() && wheel.ButtonFreeSpin()->IsInteractable(),
                  s.due);
        const Purse before = Held();
        // Calls the spin directly, past the button, so the method itself has to refuse when no
        // spin is due.
        wheel.FreeSpin();
        Advance(kWholeSpin);
        if (!s.due) {
            EXPECT_EQ(Held(), before) << "a second free spin";
        }
        CloseCollected();
    }
    // Only the last step paid, so the stored day moved on by one.
    EXPECT_EQ(Spins().LastDayYearCollected, 201);
}

TEST_F(WheelWindow, TheSameDayOfTheNextYearOffersNoFreeSpin) {
    // only the day of the year is kept
    auto& wheel = Open();
    TapButton(wheel.ButtonFreeSpin());
    Advance(kWholeSpin);
    ShiftNetworkTime(365 * kDay);  // 2026 is no leap year: day 200 again
    Advance(1.1);
    // Confirms the setup: the date is a year later, but its day number equals the stored one.
    EXPECT_EQ(clock->GetCurrentDateTime().DayOfYear(), 200);
    EXPECT_FALSE(wheel.ButtonFreeSpin()->gameObject().ActiveSelf());
    // One more day makes it day 201, and the spin is offered again.
    ShiftNetworkTime(kDay);
    Advance(1.1);
    EXPECT_TRUE(wheel.ButtonFreeSpin()->IsInteractable());
}

TEST_F(WheelWindowOffline, WithoutTheNetworkTimeTheFreeSpinWaits) {
    auto& wheel = Open();
    EXPECT_TRUE(wheel.ButtonFreeSpin()->gameObject().ActiveSelf());
    // Shown but disabled: the player sees the offer before the time is known.
    EXPECT_FALSE(wheel.ButtonFreeSpin()->IsInteractable());
    const Purse before = Held();
    // Past the disabled button, so the spin itself must also refuse without a known time.
    wheel.FreeSpin();
    Advance(kWholeSpin);
    EXPECT_EQ(Held(), before);
    // Still the value of a save without a free spin, so the refused call recorded nothing.
    EXPECT_EQ(Spins().LastDayYearCollected, 0);
    Connect();
    // The open window notices the time by its own check every second; it is not opened again.
    Advance(1.1);
    EXPECT_TRUE(wheel.ButtonFreeSpin()->IsInteractable());
}

TEST_F(WheelWindow, ATokenSpinSpendsOneTokenAndWithoutATokenNothingHappens) {
    auto& wheel = Open();
    TapButton(wheel.ButtonFreeSpin());
    Advance(kWholeSpin);
    CloseCollected();
    // Adding the negative of the balance brings it to exactly 0, whatever the free spin paid.
    stats->IncCountSkipAds(-stats->CountSkipAds());
    Advance(0.1);
    EXPECT_FALSE(wheel.SkipAdsSpinButton()->IsInteractable());
    Purse before = Held();
    TapButton(wheel.SkipAdsSpinButton());
    // The tap tests the disabled button, and this call tests the handler behind it.
    wheel.OnClickSkipAdsSpinButton();
    Advance(kWholeSpin);
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(CollectedWindows(), 0);

    stats->IncCountSkipAds(1);
    // Checked without a frame in between, so the button has to follow the token count at once.
    EXPECT_TRUE(wheel.SkipAdsSpinButton()->IsInteractable());
    Force(wheel, 0);
    before = Held();
    TapButton(wheel.SkipAdsSpinButton());
    // Only one token is held, so a double charge would show as a wrong purse below.
    TapButton(wheel.SkipAdsSpinButton());
    Advance(kWholeSpin);
    Purse expected = before;
    expected.skipAds -= 1;
    expected.rubies += 5;
    EXPECT_EQ(Held(), expected);
    EXPECT_EQ(Spins().CountCollectingOfDay, 1) << "a token spin is not an ad spin";
}

TEST_F(WheelWindow, AnAdSpinWaitsItsCooldownAndPaysOnceForADoubleTap) {
    auto& wheel = Open();
    ASSERT_TRUE(wheel.AdsSpinButton()->gameObject().ActiveSelf());
    // The free spin starts the cooldown of the ad button, which is checked next.
    TapButton(wheel.ButtonFreeSpin());
    Advance(kWholeSpin);
    CloseCollected();
    EXPECT_FALSE(wheel.AdsSpinButton()->IsInteractable());
    ASSERT_TRUE(wheel.TimerAdsSpin()->gameObject().ActiveSelf());
    // Only hours and minutes are compared: less than a minute is left, and the seconds depend on
    // how long the spin and the closing took.
    EXPECT_EQ(wheel.TimerAdsSpin()->GetText().substr(0, 6), "00:00:");
    Advance(60);
    ASSERT_TRUE(wheel.AdsSpinButton()->IsInteractable());
    EXPECT_FALSE(wheel.TimerAdsSpin()->gameObject().ActiveSelf());
    Force(wheel, 4);
    const Purse before = Held();
    TapButton(wheel.AdsSpinButton());
    TapButton(wheel.AdsSpinButton());
    // The ad has to end before the wheel starts, so the two waits follow each other; the spare 2
    // seconds give an unwanted second payment time to show.
    Advance(Sdk().ShowSeconds() + 0.5);
    Advance(kWholeSpin + 2);
    Purse expected = before;
    expected.rubies += 15;
    EXPECT_EQ(Held(), expected);
    EXPECT_EQ(CollectedWindows(), 1);
    // The free spin counts as the first of the day and the ad spin as the second.
    EXPECT_EQ(Spins().CountCollectingOfDay, 2);
}

TEST_F(WheelWindow, AnAdEndingAfterTheWindowClosedPaysOnceAndOpensNothing) {
    auto& wheel = Open();
    TapButton(wheel.ButtonFreeSpin());
    Advance(kWholeSpin);
    CloseCollected();
    // Gets past the cooldown that the free spin started.
    Advance(61);
    Force(wheel, 7);
    const Purse before = Held();
    TapButton(wheel.AdsSpinButton());
    // The wheel is not turning while the ad runs, so the window may be closed here, unlike in the
    // middle of a spin.
    wheel.GetWindowBase()->Close();
    Advance(Sdk().ShowSeconds() + 0.5);
    Advance(kWholeSpin);
    Purse expected = before;
    // The ad was watched, so the prize of sector 7 is owed even though no wheel is left to turn.
    expected.rubies += 50;
    EXPECT_EQ(Held(), expected);
    EXPECT_EQ(CollectedWindows(), 0);
    EXPECT_TRUE(GameObject::FindObjectsOfType<WheelFortune>().empty());
    EXPECT_EQ(Spins().CountCollectingOfDay, 2);
}

TEST_F(WheelWindow, TheWindowCannotBeClosedMidSpinAndOneDestroyedMidSpinStillPays) {
    auto& wheel = Open();
    Force(wheel, 0);
    const Purse before = Held();
    TapButton(wheel.ButtonFreeSpin());
    // Well inside the 7-second turn, so the close button is tapped while the wheel moves.
    Advance(2);
    auto* close = app->Harness().TryFind("RootUI/WheelFortuneWindow/Panel/ButtonClose");
    ASSERT_NE(close, nullptr);
    Tap(*close);
    Advance(0.5);
    ASSERT_FALSE(GameObject::FindObjectsOfType<WheelFortune>().empty()) << "closed mid-spin";
    // the scene goes (or anything else takes the window) before the wheel stops
    Destroy(&wheel.gameObject());
    // Runs past the moment the wheel would have stopped; the payment may not depend on the window
    // still being there.
    Advance(kWholeSpin);
    Purse expected = before;
    expected.rubies += 5;
    EXPECT_EQ(Held(), expected);
    EXPECT_EQ(CollectedWindows(), 0);
}

TEST_F(WheelWindow, TheWheelAndItsPrizeRender) {
    // Tokens in hand let the last picture show the token button enabled.
    stats->IncCountSkipAds(2);
    auto& wheel = Open();
    Shot("wheel-free.png");
    Force(wheel, 5);
    TapButton(wheel.ButtonFreeSpin());
    // Caught in the middle of the turn; the wait after the picture completes the same spin.
    Advance(2.5);
    Shot("wheel-spinning.png");
    Advance(kWholeSpin - 2.5);
    Shot("wheel-prize.png");
    CloseCollected();
    Advance(0.3);
    Shot("wheel-paid.png");
}

}  // namespace
}  // namespace nk
