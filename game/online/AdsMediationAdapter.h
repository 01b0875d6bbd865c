#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Owner.h"

namespace nk {

class AdsSdk;
class Engine;

// The game's one way to the ad-mediation SDK: loads, shows and reports; what an ad may do and
// what it pays is the ads service's business. One per engine (it lives as long as the run).
class AdsMediationAdapter {
public:
    static constexpr const char* LoadingAdsWindowPath = "LoadingAdsWindow";
    static constexpr const char* AdDisplayPanelPath = "AdDisplayPanel";
    static constexpr const char* RootUITag = "RootUI";

    explicit AdsMediationAdapter(Engine& engine);
    AdsMediationAdapter(const AdsMediationAdapter&) = delete;
    AdsMediationAdapter& operator=(const AdsMediationAdapter&) = delete;
    static AdsMediationAdapter& Of(Engine& engine);

    // Keys and units are settings (assets/data/settings.json).
    const std::string& RewardedId() const { return _rewardedId; }
    const std::string& InterstitialId() const { return _interstitialId; }
    const std::string& BannerId() const { return _bannerId; }
    const std::string& SdkKey() const { return _sdkKey; }

    // Starts the SDK once (later calls only add their action); when it reports that it is
    // initialised: Init, then every action given, unless its owner is gone.
    void StartSdk(Owner owner, std::function<void()> onInitialized);
    // Subscribes the SDK's callbacks, then asks for one rewarded ad and one interstitial.
    void Init();
    bool IsInitialized() const { return _initialized; }

    // reward runs once, and only when the SDK reports it earned; a later request replaces a
    // reward still pending.
    void ShowRewardedAds(std::function<void()> reward);
    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    bool IsShownBanner() const { return _isShownBanner; }
    void ShowLoadingAdsWindow();

    Event<> LoadedFailed;
    Event<> LoadedComplete;
    Event<> StartShowAds;
    Event<> ClosedAds;

    // Set by the win/lose reward, read and cleared by the next interstitial scene.
    bool RewardedAdsWinLoseComplete = false;
    // Interstitial scene starts of this run.
    int CountStart = 0;

    AdsSdk& Sdk() { return _sdk; }
    bool HasPendingReward() const { return static_cast<bool>(_shownAds); }

private:
    void ShowAdDisplay(double seconds);

    Engine& _engine;
    AdsSdk& _sdk;
    Lifetime _lifetime;
    std::string _rewardedId, _interstitialId, _bannerId, _sdkKey;
    std::function<void()> _shownAds;
    bool _isShownBanner = false;
    bool _initialized = false;
    bool _started = false;
    // A request that found nothing loaded shows the ad once it loads; a failed load drops it.
    bool _showRewardedOnLoad = false;
    bool _showInterstitialOnLoad = false;
};

}  // namespace nk
