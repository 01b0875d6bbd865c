#pragma once
#include <memory>

#include "engine/core/Owner.h"
#include "engine/core/Subscription.h"
#include "game/online/IAdsService.h"

namespace nk {

class AdsMediationAdapter;
class Engine;
class IAdapterAnalyticsService;
class IDailyRewardsService;
class IGameCoreService;
class IGlobalTimeService;
class ILoadSaveService;
class IMemonsFactoryService;
class IShopService;
class IStaticDataService;
class IStatsService;
class IUIFactoryService;

// The one place the game asks for an ad: each placement's reward, the grace period of a new
// player's first run, the limits of the rubies ad and the wheel's ad spins, and whether
// interstitials and the banner may run. Rewards hold Refs to what asked and give nothing to
// what has gone meanwhile.
class AdsService final : public IAdsService {
public:
    // The grace period of a first run, in scaled seconds since the app started.
    static constexpr double kGraceSeconds = 240;
    static constexpr int kRubiesAdsPerDay = 5;
    static constexpr int kWheelAdsCountLimit = 10;
    static constexpr int64_t kCooldownSeconds = 60;

    AdsService(std::shared_ptr<IStatsService> statsService, std::shared_ptr<IGameCoreService> gameCoreService,
               std::shared_ptr<IUIFactoryService> uiFactoryService,
               std::shared_ptr<IDailyRewardsService> dailyRewardsService,
               std::shared_ptr<ILoadSaveService> loadSaveService,
               std::shared_ptr<IGlobalTimeService> globalTimeService,
               std::shared_ptr<IAdapterAnalyticsService> analyticsService,
               std::shared_ptr<IStaticDataService> staticDataService,
               std::shared_ptr<IShopService> shopService,
               std::shared_ptr<IMemonsFactoryService> memonsFactoryService);
    ~AdsService() override;

    bool IsFirstStartGame = false;

    void ShowRewardAdsWinLose(int defaultRewardRubies, std::function<void()> onEndAds) override;
    void ShowFlyingGiftAds(const FlyingGiftData& flyingGiftData) override;
    void ShowAdsRecovery(Door& door, RecoveryDoorWindow& recoveryDoorWindow) override;
    void ShowAdsWheelSpin(WheelFortune& wheelFortune) override;
    void ShowAdsDailyReward(const DailyRewardData& rewardData, WindowBase& dailyRewardsWindow) override;
    void ShowAdsReincarnation(Boss& boss, ReincarnationWindow& reincarnationWindow) override;
    int CountRubiesSimpleAds() const override;
    bool AdsInterstitialIsActive() const override;
    void ShowRewardAdsSimple(WindowBase* window) override;
    void ShowAdsShopAttempts(WindowBase* windowShop, int countAttempts) override;
    bool GetStatusAvailableRewardAdsRubies() const override;
    int64_t GetLastTimeToAvailableRewardAdsRubies() const override;
    bool GetStatusAvailableWheelFortuneAds() const override;
    int64_t GetLastTimeToAvailableWheelFortuneAds() const override;
    void ShowRewardAds(std::function<void()> actionReward, std::function<void()> failedLoad) override;
    void ShowRewardAdsUpgradeBuilding(BuildingBase& buildingBase,
                                      WindowUpgradeBuilding& windowUpgradeBuilding) override;
    void ShowAdsSelectChild(TypeBoss typeBoss, WindowBase* windowBase) override;
    void OnStartedNight(TypeBoss typeBoss) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowAdsReduceTimeOpen(BottleMemonWindow& bottleMemonWindow) override;
    void CheckFirstStartGame() override;
    bool IsAvailableAds() const override;

    AdsMediationAdapter& Adapter() { return _adapter; }

private:
    // One rewarded ad for the placement; the reward runs once, if it is earned.
    void Ask(std::function<void()> reward);
    bool InGracePeriod() const;
    int64_t Now() const;
    int Today() const;
    int64_t SecondsToMidnight() const;
    void Send(const char* name) const;

    Engine& _engine;
    AdsMediationAdapter& _adapter;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IDailyRewardsService> _dailyRewardsService;
    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<IGlobalTimeService> _globalTimeService;
    std::shared_ptr<IAdapterAnalyticsService> _analyticsService;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IShopService> _shopService;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    Lifetime _lifetime;
    // the failedLoad of the pending ShowRewardAds: heard once, dropped by its reward or by a
    // newer request
    Subscription _failedLoad;
};

}  // namespace nk
