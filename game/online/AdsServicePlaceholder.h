#pragma once
#include "game/online/IAdsService.h"

namespace nk {

// Stands in until the service is built: no ad network, so no ad is shown and no reward given.
class AdsServicePlaceholder final : public IAdsService {
public:
    void ShowRewardAdsUpgradeBuilding(BuildingBase&, WindowUpgradeBuilding&) override {}
    bool IsAvailableAds() const override { return false; }
    void ShowRewardAdsWinLose(int, std::function<void()>) override {}
    void ShowAdsRecovery(Door&, RecoveryDoorWindow&) override {}
    void ShowAdsReincarnation(Boss&, ReincarnationWindow&) override {}
    void ShowFlyingGiftAds(const FlyingGiftData&) override {}
};

}  // namespace nk
