/*
 * Turns each rewarded placement into a request to the adapter and pays its reward when the ad is
 * earned. A placement method captures what it needs and passes a callback to Ask, which guards it
 * against the service's own end; the callback then changes stats or saved data, closes windows and
 * reports to analytics. The availability methods combine the first-run grace period, the presence
 * of ad networks and the saved times of earlier ads. The save service is required, while the other
 * services may be null and their step is then skipped. The adapter holds a single pending reward,
 * so a new request from any placement replaces the previous one.
 */
#include "game/online/AdsService.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AdsSdk.h"
#include "game/data/FlyingGiftData.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/data/UserData.h"
#include "game/economy/DailyRewardData.h"
#include "game/economy/IDailyRewardsService.h"
#include "game/economy/IShopService.h"
#include "game/economy/WheelFortune.h"
#include "game/frame/DateTime.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/IGameCoreService.h"
#include "game/match/NightRecord.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/match/ui/RecoveryDoorWindow.h"
#include "game/match/ui/ReincarnationWindow.h"
#include "game/match/ui/WindowUpgradeBuilding.h"
#include "game/memons/BottleMemonWindow.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/online/AdsMediationAdapter.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
// The other-balance cell of the rubies paid by one rubies ad.
constexpr int kRubiesAdsRow = 9, kRubiesAdsColumn = 4;

// Builds the event name from its second argument: "requested" becomes "ads_requested", with the
// placement as a field.
void Record(const char* placement, const char* what) {
    NightRecord::Event(std::string("ads_") + what, {{"placement", placement}});
}
}  // namespace

AdsService::AdsService(std::shared_ptr<IStatsService> statsService,
                       std::shared_ptr<IGameCoreService> gameCoreService,
                       std::shared_ptr<IUIFactoryService> uiFactoryService,
                       std::shared_ptr<IDailyRewardsService> dailyRewardsService,
                       std::shared_ptr<ILoadSaveService> loadSaveService,
                       std::shared_ptr<IGlobalTimeService> globalTimeService,
                       std::shared_ptr<IAdapterAnalyticsService> analyticsService,
                       std::shared_ptr<IStaticDataService> staticDataService,
                       std::shared_ptr<IShopService> shopService,
                       std::shared_ptr<IMemonsFactoryService> memonsFactoryService)
    : _engine(Engine::Current()),
      _adapter(AdsMediationAdapter::Of(_engine)),
      _statsService(std::move(statsService)),
      _gameCoreService(std::move(gameCoreService)),
      _uiFactoryService(std::move(uiFactoryService)),
      _dailyRewardsService(std::move(dailyRewardsService)),
      _loadSaveService(std::move(loadSaveService)),
      _globalTimeService(std::move(globalTimeService)),
      _analyticsService(std::move(analyticsService)),
      _staticDataService(std::move(staticDataService)),
      _shopService(std::move(shopService)),
      _memonsFactoryService(std::move(memonsFactoryService)) {
    if (_gameCoreService)
        _gameCoreService->StartedNightBoss.Add(_lifetime, [this](TypeBoss boss) { OnStartedNight(boss); });
    // The SDK answers in a later frame, after the save file has been loaded.
    _adapter.StartSdk(_lifetime, [this] { CheckFirstStartGame(); });
}

AdsService::~AdsService() = default;

void AdsService::Ask(std::function<void()> reward) {
    // the adapter outlives the service: a reward paid after the service has gone does nothing
    _adapter.ShowRewardedAds([alive = Owner(_lifetime), reward = std::move(reward)] {
        // The placement callbacks capture the service's raw pointer, so this test must come before
        // the call.
        if (alive.Alive() && reward) reward();
    });
}

void AdsService::Send(const char* name) const {
    if (_analyticsService) _analyticsService->SendAdsRewardShown(name);
}

// ---- placements ----

void AdsService::ShowRewardAdsWinLose(int defaultRewardRubies, std::function<void()> onEndAds) {
    Record("WinLose", "requested");
    Ask([this, defaultRewardRubies, onEndAds = std::move(onEndAds)] {
        Record("WinLose", "rewarded");
        // Adds twice the given amount: a default of 10 rubies pays 20 here.
        if (_statsService) _statsService->IncCountRubies(2 * defaultRewardRubies);
        // Set before onEndAds runs, so a scene started by that callback already finds it and skips
        // its interstitial.
        _adapter.RewardedAdsWinLoseComplete = true;
        Send("WinLose");
        if (onEndAds) onEndAds();
    });
}

void AdsService::ShowFlyingGiftAds(const FlyingGiftData& flyingGiftData) {
    Record("FlyingGift", "requested");
    // The gift data is copied, because the reward comes after this call has returned and the
    // caller's object may be gone by then.
    Ask([this, data = flyingGiftData] {
        Record("FlyingGift", "rewarded");
        if (_gameCoreService) _gameCoreService->CollectFlyingGift(data);
        if (_uiFactoryService) _uiFactoryService->CreateWindowCollectedFlyingGift(data);
        Send("FlyingGift");
    });
}

void AdsService::ShowAdsRecovery(Door& door, RecoveryDoorWindow& recoveryDoorWindow) {
    Record("RecoveryDoor", "requested");
    Ask([this, doorRef = Ref<Door>(door), windowRef = Ref<RecoveryDoorWindow>(recoveryDoorWindow)] {
        Record("RecoveryDoor", "rewarded");
        // Door and window are tested separately, so a window that has gone does not cost the
        // player the recovery.
        if (Door* d = doorRef.Get()) d->Recovery();
        if (RecoveryDoorWindow* w = windowRef.Get()) w->CloseWithoutWreck();
        Send("RecoveryDoor");
    });
}

void AdsService::ShowAdsWheelSpin(WheelFortune& wheelFortune) {
    // the wheel spins, or pays a drawn sector without a window when it has gone meanwhile
    Ask([this, spin = wheelFortune.SpinAfterAds()] {
        auto& spins = _loadSaveService->UserData().WheelFortuneSpinData;
        const int today = Today();
        // Counts ads per day without a reset at midnight: a count of 3 saved today becomes 4,
        // while a count saved on another day starts again at 1.
        spins.CountCollectingOfDay = spins.LastDayYearCollected == today ? spins.CountCollectingOfDay + 1 : 1;
        spins.LastDayYearCollected = today;
        spins.LastSecondCollected = Now();
        // Saved before the spin runs, so the used ad is on record whatever the spin goes on to do.
        _loadSaveService->Save();
        Send("WheelSpin");
        if (spin) spin();
    });
}

void AdsService::ShowAdsDailyReward(const DailyRewardData& rewardData, WindowBase& dailyRewardsWindow) {
    Ask([this, day = rewardData.NumberDay_f, window = Ref<WindowBase>(dailyRewardsWindow)] {
        // Sent before the day check, so a watched ad is reported even when the day has already
        // been collected.
        Send("DailyReward");
        // the day may have been taken meanwhile (the plain button, a second ad): pay it once
        if (!_dailyRewardsService || _dailyRewardsService->GetReadyNumberReward_f() != day) return;
        const auto collected = _dailyRewardsService->CollectCurrentReward(3);
        if (!collected) return;
        // By now the reward is collected; a missing or closing window only means that the result
        // is not displayed.
        if (WindowBase* w = window.Get(); w && !w->IsClosing() && _uiFactoryService)
            _uiFactoryService->ShowCollectedDailyWindow(*collected, *w, 3);
    });
}

void AdsService::ShowAdsReincarnation(Boss& boss, ReincarnationWindow& reincarnationWindow) {
    Record("ReincarnationChild", "requested");
    Ask([this, bossRef = Ref<Boss>(boss), windowRef = Ref<ReincarnationWindow>(reincarnationWindow)] {
        Record("ReincarnationChild", "rewarded");
        // Window and boss are checked one by one, so the reincarnation starts even when the window
        // has gone.
        if (ReincarnationWindow* w = windowRef.Get()) w->CloseWithoutKill();
        if (Boss* b = bossRef.Get()) b->StartReincarnation();
        Send("ReincarnationChild");
    });
}

int AdsService::CountRubiesSimpleAds() const {
    if (!_staticDataService) return 0;
    try {
        // std::stoi reads a leading number and throws when there is none: "30x" gives 30, while
        // "x30" or an empty cell ends in the handler and gives 0.
        return std::stoi(_staticDataService->GetDataOtherBalance(kRubiesAdsRow, kRubiesAdsColumn));
    } catch (const std::exception&) {
        // a broken cell pays nothing rather than stopping the menu
        return 0;
    }
}

bool AdsService::AdsInterstitialIsActive() const {
    // A saved flag that gates both the interstitial scenes and ShowBanner; rewarded ads do not
    // look at it.
    return _loadSaveService->UserData().AdsInterstitialIsActive;
}

void AdsService::ShowRewardAdsSimple(WindowBase* window) {
    Ref<WindowBase> windowRef(window);
    Ask([this, windowRef] {
        // The amount is read when the reward is paid, not when the ad is requested.
        if (_statsService) _statsService->IncCountRubies(CountRubiesSimpleAds());
        if (WindowBase* w = windowRef.Get(); w && !w->IsClosing()) w->Close();
        auto& rubies = _loadSaveService->UserData().AdsRewardRubiesData;
        const int today = Today();
        // Same counting as for the wheel: the first ad of a day stores 1. The daily limit is not
        // tested here but in GetLastTimeToAvailableRewardAdsRubies, so callers should ask for the
        // status before offering the ad.
        rubies.CountCollecting = rubies.LastDayYearCollected == today ? rubies.CountCollecting + 1 : 1;
        rubies.LastDayYearCollected = today;
        rubies.LastSecondCollected = Now();
        _loadSaveService->Save();
        Send("AdsSimple");
    });
}

void AdsService::ShowAdsShopAttempts(WindowBase* windowShop, int countAttempts) {
    Ref<WindowBase> windowRef(windowShop);
    Ask([this, windowRef, countAttempts] {
        // A window already closing is left alone, so it is not closed twice; the attempts are paid
        // either way.
        if (WindowBase* w = windowRef.Get(); w && !w->IsClosing()) w->Close();
        if (_statsService) _statsService->IncCountAttempt(countAttempts);
        Send("CollectingPentagram");
    });
}

void AdsService::ShowRewardAds(std::function<void()> actionReward, std::function<void()> failedLoad) {
    Record("BoosterActivate", "requested");
    // Drops the listener of an earlier request, whose reward the Ask below replaces as well.
    _failedLoad = {};
    if (failedLoad) {
        _failedLoad = _adapter.LoadedFailed.Subscribe([this, failedLoad] {
            auto keep = failedLoad;  // the subscription goes before the call
            // Clearing the subscription can destroy this lambda together with its captured
            // failedLoad, hence the local copy. Doing it before the call also lets failedLoad
            // start a new ShowRewardAds without losing the listener that request adds.
            _failedLoad = {};
            keep();
        });
    }
    Ask([this, actionReward = std::move(actionReward)] {
        Record("BoosterActivate", "rewarded");
        // Dropped before actionReward for the same reason: the action may ask for another ad and
        // register its own listener.
        _failedLoad = {};
        if (actionReward) actionReward();
        Send("BoosterActivate");
    });
}

void AdsService::ShowRewardAdsUpgradeBuilding(BuildingBase& buildingBase,
                                              WindowUpgradeBuilding& windowUpgradeBuilding) {
    Send("UpgradeBuilding");
    Record("UpgradeBuilding", "requested");
    Ask([building = Ref<BuildingBase>(buildingBase),
         window = Ref<WindowUpgradeBuilding>(windowUpgradeBuilding)] {
        Record("UpgradeBuilding", "rewarded");
        // Building and window may each have gone while the ad played. The callback uses nothing of
        // the service, so it captures only the two Refs.
        if (BuildingBase* b = building.Get()) b->FreeUpgrade();
        if (WindowUpgradeBuilding* w = window.Get()) w->Close();
    });
}

void AdsService::ShowAdsSelectChild(TypeBoss typeBoss, WindowBase* windowBase) {
    Ref<WindowBase> windowRef(windowBase);
    Ask([this, typeBoss, windowRef] {
        if (_statsService) _statsService->SetCurrentBoss(typeBoss);
        if (WindowBase* w = windowRef.Get(); w && !w->IsClosing()) w->Close();
        // Saved with the choice, so the free night still holds after a restart; OnStartedNight
        // reads the flag and clears it.
        _loadSaveService->UserData().StatsUserData.CurrentSelectedBossIsAds = true;
        _loadSaveService->Save();
        Send("SelectedChild");
    });
}

void AdsService::OnStartedNight(TypeBoss typeBoss) {
    auto& stats = _loadSaveService->UserData().StatsUserData;
    // Nights with a boss that was not chosen through an ad pass through without any credit.
    if (!stats.CurrentSelectedBossIsAds) return;
    // the match core charges the same price 10 s later: the night is free
    if (_statsService && _shopService)
        _statsService->IncCountBossCard(typeBoss, _shopService->GetPriceBoss(typeBoss));
    // Cleared and saved at once, so one watched ad covers one night.
    _loadSaveService->UserData().StatsUserData.CurrentSelectedBossIsAds = false;
    _loadSaveService->Save();
}

void AdsService::ShowBanner() {
    // Tests only the saved flag, not the grace period; AdsMediationBanner decides when to call it.
    if (AdsInterstitialIsActive()) _adapter.ShowBanner();
}

void AdsService::HideBanner() {
    // Hides without testing the saved flag, so a banner already on screen can go after that flag
    // is turned off.
    _adapter.HideBanner();
}

void AdsService::ShowAdsReduceTimeOpen(BottleMemonWindow& bottleMemonWindow) {
    // Copied at the request, so the reward does not need the window to know which bottle to
    // shorten.
    const BottleData bottle = bottleMemonWindow.GetBottleData();
    Ask([this, bottle, window = Ref<BottleMemonWindow>(bottleMemonWindow)] {
        // the bottle is the saved one: it is shortened even when its window has gone
        if (_memonsFactoryService) _memonsFactoryService->ReduceWaitingTimeOpen(bottle);
        Send("Reduce_time_waiting_bottle");
        if (BottleMemonWindow* w = window.Get()) {
            // Runs after the waiting time has been reduced, so the window checks the new time
            // before it closes.
            w->CheckCurrentTime();
            w->Close();
        }
    });
}

// May run more than once, since the constructor and InitAdsMediation both register it. The first
// call clears the saved flag and sets IsFirstStartGame in memory; later calls return early and
// leave that alone. The grace period thus lasts for this run and does not return on the next
// launch.
void AdsService::CheckFirstStartGame() {
    auto& first = _loadSaveService->UserData().checkingFirstStartInGameData;
    if (!first.IsFirstStartForAds) return;
    IsFirstStartGame = true;
    first.IsFirstStartForAds = false;
    _loadSaveService->Save();
}

// ---- availability ----

bool AdsService::InGracePeriod() const {
    // The limit is inclusive: a first run at 100 s or at exactly 240 s is still in grace, and at
    // 241 s it is over. In other runs IsFirstStartGame is false and time plays no part.
    return IsFirstStartGame && static_cast<double>(_engine.TimeMicros()) / 1e6 <= kGraceSeconds;
}

// Says nothing about the saved interstitial flag, which InterstitialAdsMediation tests separately.
bool AdsService::IsAvailableAds() const {
    // with no ad network behind the SDK nothing is offered at all
    if (!_adapter.Sdk().HasAdNetworks()) return false;
    return !InGracePeriod();
}

int64_t AdsService::Now() const {
    // Without a time service this yields 0; the two status methods refuse the ad in that case, so
    // the made-up time never makes one available.
    return _globalTimeService ? _globalTimeService->GetCurrentTotalSeconds() : 0;
}

int AdsService::Today() const {
    return DateTime::FromTotalSeconds(Now()).DayOfYear();
}

int64_t AdsService::SecondsToMidnight() const {
    const int64_t now = Now();
    // Integer division finds the current day and the next one's start is taken from it: with 86400
    // seconds a day, now = 200000 is in day 2, day 3 starts at 259200, and 59200 remain. Exactly
    // at midnight the result is a full day, not 0.
    return (now / DateTime::kSecondsPerDay + 1) * DateTime::kSecondsPerDay - now;
}

int64_t AdsService::GetLastTimeToAvailableRewardAdsRubies() const {
    const auto& rubies = _loadSaveService->UserData().AdsRewardRubiesData;
    // The count matters only if it was saved today, so a limit reached yesterday lapses without
    // anyone resetting it.
    const bool limitReached =
        rubies.LastDayYearCollected == Today() && rubies.CountCollecting >= kRubiesAdsPerDay;
    // Below the limit only the cooldown counts: an ad collected at second 1000 leaves 20 seconds
    // at 1040. Once the fifth ad of the day is collected, the wait runs to midnight.
    const int64_t wait =
        limitReached ? SecondsToMidnight() : rubies.LastSecondCollected + kCooldownSeconds - Now();
    // A cooldown long past gives a negative number; it becomes 0, the value the status method
    // takes as ready.
    return std::max<int64_t>(0, wait);
}

bool AdsService::GetStatusAvailableRewardAdsRubies() const {
    if (InGracePeriod() || !_adapter.Sdk().HasAdNetworks()) return false;
    // The global time must have finished loading before it is compared with the saved times.
    return _globalTimeService && _globalTimeService->IsCompleteLoaded() &&
           GetLastTimeToAvailableRewardAdsRubies() == 0;
}

int64_t AdsService::GetLastTimeToAvailableWheelFortuneAds() const {
    const auto& spins = _loadSaveService->UserData().WheelFortuneSpinData;
    const int64_t wait = spins.CountCollectingOfDay <= kWheelAdsCountLimit
                             ? spins.LastSecondCollected + kCooldownSeconds - Now()
                             : SecondsToMidnight();
    return std::max<int64_t>(0, wait);
}

// Applies the same gates as the rubies ad, grace period, ad networks and loaded time, to the
// wheel's own wait.
bool AdsService::GetStatusAvailableWheelFortuneAds() const {
    if (InGracePeriod() || !_adapter.Sdk().HasAdNetworks()) return false;
    return _globalTimeService && _globalTimeService->IsCompleteLoaded() &&
           GetLastTimeToAvailableWheelFortuneAds() == 0;
}

}  // namespace nk
