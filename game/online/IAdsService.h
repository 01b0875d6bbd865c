#pragma once
#include <functional>

namespace nk {

class Boss;
class BuildingBase;
class Door;
class FlyingGiftData;
class RecoveryDoorWindow;
class ReincarnationWindow;
class WindowUpgradeBuilding;

// Rewarded, interstitial and banner ads.
class IAdsService {
public:
    virtual ~IAdsService() = default;

    // A free building level after a watched ad: BuildingBase::FreeUpgrade, then the window (if
    // still open) closes. Reported as "UpgradeBuilding" when asked for.
    virtual void ShowRewardAdsUpgradeBuilding(BuildingBase& buildingBase,
                                              WindowUpgradeBuilding& windowUpgradeBuilding) = 0;

    // A rewarded ad can be shown now.
    virtual bool IsAvailableAds() const = 0;
    // Twice the reward in rubies once the ad is watched to its end, then the action.
    virtual void ShowRewardAdsWinLose(int reward, std::function<void()> action) = 0;
    // Watched to its end: Door::Recovery, then the window closes without a wreck.
    virtual void ShowAdsRecovery(Door& door, RecoveryDoorWindow& window) = 0;
    // Watched to its end: the window closes without a kill, then Boss::StartReincarnation.
    virtual void ShowAdsReincarnation(Boss& boss, ReincarnationWindow& window) = 0;
    // Watched to its end: the gift is collected and the collected window opens.
    virtual void ShowFlyingGiftAds(const FlyingGiftData& flyingGiftData) = 0;
    // A rewarded ad: reward once watched to its end, failedLoad when none could be shown (the
    // default: no ad network).
    virtual void ShowRewardAds(std::function<void()> /*reward*/, std::function<void()> failedLoad) {
        if (failedLoad) failedLoad();
    }
};

}  // namespace nk
