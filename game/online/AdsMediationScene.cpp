/*
 * Scene components that start the ad SDK, schedule an interstitial and show or hide the banner.
 * Each gets the ads service by injection before Start uses it, and tolerates a missing one. The
 * rules come from the service, while the run's start count and the win/lose flag live in the
 * adapter and so carry over from scene to scene.
 */
#include "game/online/AdsMediationScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "game/online/AdsMediationAdapter.h"
#include "game/online/IAdsService.h"

namespace nk {

void InitAdsMediation::InjectFrom(Container& container) {
    Construct(container.TryResolve<IAdsService>());
}

void InitAdsMediation::Start() {
    std::shared_ptr<IAdsService> ads = _adsService;
    // the service outlives the scene: the check is not the component's to lose
    AdsMediationAdapter::Of(Engine::Current()).StartSdk(Owner::Unowned(), [ads] {
        if (ads) ads->CheckFirstStartGame();
    });
}

void InterstitialAdsMediation::InjectFrom(Container& container) {
    Construct(container.TryResolve<IAdsService>());
}

void InterstitialAdsMediation::Start() {
    if (!_adsService || !_adsService->AdsInterstitialIsActive()) return;
    Engine& engine = Engine::Current();
    AdsMediationAdapter& adapter = AdsMediationAdapter::Of(engine);
    ++adapter.CountStart;
    // The first counted start gives CountStart 1 and shows nothing; the second gives 2 and may
    // schedule an ad half a second later.
    if (adapter.CountStart > 1 && !adapter.RewardedAdsWinLoseComplete && _adsService->IsAvailableAds()) {
        engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(kDelaySeconds),
                                     [&adapter] { adapter.ShowInterstitial(); });
    }
    // Cleared whether or not an ad was scheduled, so one watched win/lose ad spares the player one
    // interstitial start.
    adapter.RewardedAdsWinLoseComplete = false;
}

void AdsMediationBanner::InjectFrom(Container& container) {
    Construct(container.TryResolve<IAdsService>());
}

void AdsMediationBanner::Start() {
    if (!_adsService) return;
    if (!EnableBanner) {
        _adsService->HideBanner();
        return;
    }
    if (_adsService->IsAvailableAds()) {
        _adsService->ShowBanner();
        return;
    }
    Engine& engine = Engine::Current();
    // Time left until 180 s of run time: a scene starting at 50 s waits 130 s, and one starting at
    // 200 s gets 0, raised below to one microsecond so the timer lies in the future.
    const int64_t wait = std::max<int64_t>(0, SecondsToMicros(kFirstRunDelaySeconds) - engine.TimeMicros());
    std::shared_ptr<IAdsService> ads = _adsService;
    engine.GameTimers().Schedule(*this, engine.TimeMicros() + std::max<int64_t>(1, wait),
                                 [ads] { ads->ShowBanner(); });
}

}  // namespace nk
