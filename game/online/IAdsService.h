#pragma once
#include <cstdint>
#include <functional>

#include "game/match/TypeBoss.h"

namespace nk {

class BottleMemonWindow;
class Boss;
class BuildingBase;
class Door;
class FlyingGiftData;
class RecoveryDoorWindow;
class ReincarnationWindow;
class WheelFortune;
class WindowBase;
class WindowUpgradeBuilding;
struct DailyRewardData;

// Rewarded, interstitial and banner ads. Every Show asks for one rewarded ad and grants its
// placement's reward only when the ad network reports that the ad was watched to its end; a
// closed, failed or missing ad grants nothing. Operations past the first few answer "no ad" by
// default, so a stand-in needs only what it is asked for.
class IAdsService {
public:
    virtual ~IAdsService() = default;

    // A free building level after a watched ad: BuildingBase::FreeUpgrade, then the window (if
    // still open) closes. Reported as "UpgradeBuilding" when asked for.
    virtual void ShowRewardAdsUpgradeBuilding(BuildingBase& buildingBase,
                                              WindowUpgradeBuilding& windowUpgradeBuilding) = 0;

    // A rewarded ad can be offered now (callers hide or disable their ad buttons otherwise).
    virtual bool IsAvailableAds() const = 0;
    // Twice the reward in rubies once the ad is watched to its end, then the action.
    virtual void ShowRewardAdsWinLose(int reward, std::function<void()> action) = 0;
    // Watched to its end: Door::Recovery, then the window closes without a wreck.
    virtual void ShowAdsRecovery(Door& door, RecoveryDoorWindow& window) = 0;
    // Watched to its end: the window closes without a kill, then Boss::StartReincarnation.
    virtual void ShowAdsReincarnation(Boss& boss, ReincarnationWindow& window) = 0;
    // Watched to its end: the gift is collected and the collected window opens.
    virtual void ShowFlyingGiftAds(const FlyingGiftData& flyingGiftData) = 0;
    // A rewarded ad: reward once watched to its end, failedLoad when none could be loaded (the
    // default: no ad network).
    virtual void ShowRewardAds(std::function<void()> /*reward*/, std::function<void()> failedLoad) {
        if (failedLoad) failedLoad();
    }

    // Watched: a wheel spin, counted against the day's ad spins.
    virtual void ShowAdsWheelSpin(WheelFortune& /*wheelFortune*/) {}
    // Watched: the day's reward three times over, shown over the daily window.
    virtual void ShowAdsDailyReward(const DailyRewardData& /*rewardData*/,
                                    WindowBase& /*dailyRewardsWindow*/) {}
    // Rubies paid by the rubies-for-an-ad window.
    virtual int CountRubiesSimpleAds() const { return 0; }
    // Interstitials and the banner may run (false once the no-ads product is bought).
    virtual bool AdsInterstitialIsActive() const { return false; }
    // Watched: CountRubiesSimpleAds rubies, the window (if given) closes.
    virtual void ShowRewardAdsSimple(WindowBase* /*window*/) {}
    // Watched: the shop window closes and the attempts are added.
    virtual void ShowAdsShopAttempts(WindowBase* /*windowShop*/, int /*countAttempts*/) {}
    // The rubies ad: at most 5 a day, 60 s apart. Wait in seconds, never below 0.
    virtual bool GetStatusAvailableRewardAdsRubies() const { return false; }
    virtual int64_t GetLastTimeToAvailableRewardAdsRubies() const { return 0; }
    // Ad spins of the wheel: up to 10 a day after the free one, 60 s apart.
    virtual bool GetStatusAvailableWheelFortuneAds() const { return false; }
    virtual int64_t GetLastTimeToAvailableWheelFortuneAds() const { return 0; }
    // Watched: the boss becomes the current one and its next night is free.
    virtual void ShowAdsSelectChild(TypeBoss /*typeBoss*/, WindowBase* /*windowBase*/) {}
    virtual void OnStartedNight(TypeBoss /*typeBoss*/) {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    // Watched: the bottle's wait is shortened; the window re-checks its time and closes.
    virtual void ShowAdsReduceTimeOpen(BottleMemonWindow& /*bottleMemonWindow*/) {}
    // Once the ad SDK has started: a new player's first run begins its grace period.
    virtual void CheckFirstStartGame() {}
};

}  // namespace nk
