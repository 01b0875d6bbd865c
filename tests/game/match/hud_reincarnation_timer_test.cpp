// The reincarnation offer's ad button on a real night, and how a countdown ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/match/AgentBossesFactory.h"
#include "game/match/Boss.h"
#include "game/match/ui/ReincarnationWindow.h"
#include "game/match/ui/Timer.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"
#include "hud_support.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// An ad watched to its end at once: the boss comes back, the offer closes.
class FinishedAds final : public IAdsService {
public:
    int shown = 0;
    void ShowRewardAdsUpgradeBuilding(BuildingBase&, WindowUpgradeBuilding&) override {}
    bool IsAvailableAds() const override { return true; }
    void ShowRewardAdsWinLose(int, std::function<void()>) override {}
    void ShowAdsRecovery(Door&, RecoveryDoorWindow&) override {}
    // Everything happens inside the call, so the tap that asks for the ad also gets its result.
    // The offer is closed by the way that spares the boss before the boss starts its new life.
    void ShowAdsReincarnation(Boss& boss, ReincarnationWindow& window) override {
        ++shown;
        window.CloseWithoutKill();
        boss.StartReincarnation();
    }
    void ShowFlyingGiftAds(const FlyingGiftData&) override {}
};

class ReincarnationAds : public hud::NightScreen {
protected:
    IStatsService& Stats() { return *app.Resolve<IStatsService>(); }
    void Fade() { app.Harness().Advance(0.3); }
};

TEST_F(ReincarnationAds, TheAdButtonSpendsATokenWhenThereIsOneElseShowsOneAdEvenForADoubleTap) {
    struct Case {
        int tokens;
        int adsShown;
        int tokensAfter;
    };
    // Without a token one ad is shown and the count stays 0. With two tokens no ad is shown and
    // one token is left; a double tap that counted twice would leave none.
    for (const Case& c : {Case{0, 1, 0}, Case{2, 0, 1}}) {
        SCOPED_TRACE("tokens " + std::to_string(c.tokens));
        StartNight(1);
        AdvanceTo(10.1);
        Boss* boss = Core().GetBossFactory()->CurrentBosses().front();
        Ref<Boss> bossRef(boss);
        // The counters can only be added to, so a wanted value is set by adding its difference
        // from the present one: for 2 tokens with 5 in hand, -3. Attempts are brought to 0 in the
        // same way.
        Stats().IncCountSkipAds(c.tokens - Stats().CountSkipAds());
        Stats().IncCountAttempt(-Stats().CountAttempt());
        app.Resolve<IUIFactoryService>()->ShowReincarnationWindow(*boss);
        ReincarnationWindow* offer = One<ReincarnationWindow>();
        ASSERT_NE(offer, nullptr);
        auto ads = std::make_shared<FinishedAds>();
        // The window came up with the game's own ad service. It is given the counting one instead
        // and run again on the same boss, so that its buttons are set up against the new service.
        offer->Construct(app.Resolve<IStatsService>(), ads);
        offer->Run(*boss);
        EXPECT_EQ(offer->IsSkipAdsIconShown(), c.tokens > 0);
        EXPECT_EQ(app.GetEngine().TimeScale(), 0.0f);
        Fade();
        Tap(offer->ButtonAds()->gameObject());
        // No fade is waited for between the two taps, so the second one lands while the offer is
        // already closing.
        Tap(offer->ButtonAds()->gameObject());
        Fade();
        EXPECT_EQ(ads->shown, c.adsShown);
        EXPECT_EQ(Stats().CountSkipAds(), c.tokensAfter);
        EXPECT_TRUE(Shown<ReincarnationWindow>().empty());
        EXPECT_EQ(app.GetEngine().TimeScale(), 1.0f);
        ASSERT_TRUE(bossRef) << "the boss lives on";
        EXPECT_FALSE(bossRef->IsDead());
    }
}

TEST(TimerEnd, AtZeroADisablingTimerHidesItsObjectAndADestroyingOneRemovesItselfOnly) {
    GameHarness harness;
    for (TypeTimerEnd end : {TypeTimerEnd::Disable, TypeTimerEnd::Destroy}) {
        SCOPED_TRACE(static_cast<int>(end));
        GameObject* object = GameObject::Create("Countdown");
        Text& label = object->AddComponent<Text>();
        Timer& timer = object->AddComponent<Timer>();
        Ref<Timer> ref(timer);
        timer.Init(label, end);
        timer.Run(2);
        EXPECT_EQ(label.GetText(), "00:02");
        // The advances add up to 2.05 s, which puts each reading 0.05 s past a tick: 2 falls to 1
        // after the first and to 0 after the second.
        harness.Advance(1.05);
        EXPECT_EQ(label.GetText(), "00:01");
        harness.Advance(1.0);
        EXPECT_EQ(label.GetText(), "00:00");
        if (end == TypeTimerEnd::Disable) {
            EXPECT_FALSE(object->ActiveSelf());
            EXPECT_TRUE(ref);
        } else {
            // Destroy takes away only the timer component. The object stays active and keeps its
            // label, unlike Disable, which hides the whole object and leaves the timer on it.
            EXPECT_TRUE(object->ActiveSelf());
            EXPECT_FALSE(ref) << "the timer went";
            EXPECT_NE(object->GetComponent<Text>(), nullptr) << "its label stays";
        }
        // Both endings leave the object in being, so the test removes it and runs a frame before
        // the next round creates its own.
        Destroy(object);
        harness.Frames(1);
    }
}

}  // namespace
}  // namespace nk
