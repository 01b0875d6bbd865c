#pragma once
#include <functional>

#include "game/online/IAdsService.h"

namespace nk {

// An ad network whose rewarded ads are always there and end when the test says so: `reward` is
// the last ad's reward, run it to have the ad watched.
class HeldAds final : public IAdsService {
public:
    std::function<void()> reward;
    int shown = 0;
    void ShowRewardAdsUpgradeBuilding(BuildingBase&, WindowUpgradeBuilding&) override {}
    bool IsAvailableAds() const override { return true; }
    void ShowRewardAdsWinLose(int, std::function<void()>) override {}
    void ShowAdsRecovery(Door&, RecoveryDoorWindow&) override {}
    void ShowAdsReincarnation(Boss&, ReincarnationWindow&) override {}
    void ShowFlyingGiftAds(const FlyingGiftData&) override {}
    void ShowRewardAds(std::function<void()> done, std::function<void()>) override {
        ++shown;
        reward = std::move(done);
    }
};

}  // namespace nk
