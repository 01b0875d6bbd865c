/*
 * Bridges the game to the ad SDK: it starts the SDK once, asks for ads ahead of need and turns SDK
 * callbacks into its own events. StartSdk leads to Init, which subscribes the handlers and
 * requests the first rewarded ad and interstitial; after that, an ad that closes or fails to
 * display triggers the next load. A show request uses a ready ad at once, or else puts up the
 * loading window, arms a flag and asks for a load, whose callback then shows the ad.
 */
#include "game/online/AdsMediationAdapter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/sdk/AdsSdk.h"
#include "game/online/LoadingAdsWindow.h"

namespace nk {

AdsMediationAdapter::AdsMediationAdapter(Engine& engine)
    : _engine(engine),
      _sdk(engine.Local<AdsSdk>()),
      _rewardedId(Settings::GetString("adsRewardedUnit")),
      _interstitialId(Settings::GetString("adsInterstitialUnit")),
      _bannerId(Settings::GetString("adsBannerUnit")),
      _sdkKey(Settings::GetString("adsSdkKey")) {}

AdsMediationAdapter& AdsMediationAdapter::Of(Engine& engine) {
    return engine.Local<AdsMediationAdapter>();
}

void AdsMediationAdapter::StartSdk(Owner owner, std::function<void()> onInitialized) {
    if (!_started) {
        _started = true;
        // Init goes first, before any caller's action
        _sdk.Initialized.Add(_lifetime, [this] { Init(); });
        _sdk.SetSdkKey(_sdkKey);
        _sdk.InitializeSdk();
    }
    if (!onInitialized) return;
    // Tested after InitializeSdk, so an SDK that reports during that very call is covered too: the
    // action then goes to the next frame instead of waiting for an event that has already passed.
    if (_initialized)
        _engine.NextFrame(std::move(owner), std::move(onInitialized));
    else
        _sdk.Initialized.Add(std::move(owner), std::move(onInitialized));
}

void AdsMediationAdapter::Init() {
    // A second run would subscribe every handler again, and one closed ad would then raise
    // ClosedAds twice.
    if (_initialized) return;
    _initialized = true;
    _sdk.RewardedReceivedReward.Add(_lifetime, [this](const std::string&) {
        // moved out first: a reward reported twice pays once
        auto reward = std::move(_shownAds);
        // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
        // The reward runs from the local copy, which lets it request another ad without its new
        // reward being wiped here.
        _shownAds = nullptr;
        if (reward) reward();
    });
    _sdk.RewardedLoadFailed.Add(_lifetime, [this](const std::string&, int) {
        // Disarmed on failure, so a load that succeeds later just leaves an ad ready and does not
        // pop up long after the player asked.
        _showRewardedOnLoad = false;
        LoadedFailed.Raise();
    });
    _sdk.RewardedHidden.Add(_lifetime, [this](const std::string&) { ClosedAds.Raise(); });
    _sdk.RewardedDisplayFailed.Add(_lifetime,
                                   [this](const std::string&) { _sdk.LoadRewardedAd(_rewardedId); });
    _sdk.RewardedHidden.Add(_lifetime, [this](const std::string&) { _sdk.LoadRewardedAd(_rewardedId); });
    _sdk.InterstitialLoaded.Add(_lifetime, [this](const std::string&) { LoadedComplete.Raise(); });
    _sdk.InterstitialLoadFailed.Add(_lifetime, [this](const std::string&, int) {
        _showInterstitialOnLoad = false;
        LoadedFailed.Raise();
    });
    _sdk.InterstitialHidden.Add(_lifetime, [this](const std::string&) { ClosedAds.Raise(); });
    _sdk.InterstitialDisplayFailed.Add(
        _lifetime, [this](const std::string&) { _sdk.LoadInterstitial(_interstitialId); });
    _sdk.InterstitialHidden.Add(_lifetime,
                                [this](const std::string&) { _sdk.LoadInterstitial(_interstitialId); });
    // the show-after-load handlers: one each, armed by a request that found nothing loaded
    _sdk.RewardedLoaded.Add(_lifetime, [this](const std::string&) {
        // Loads requested ahead of need end here with the flag down: the ad stays ready for the
        // next ShowRewardedAds.
        if (!_showRewardedOnLoad) return;
        // Lowered before the show, so the reload that follows the ad's closing does not show
        // another one by itself.
        _showRewardedOnLoad = false;
        StartShowAds.Raise();
        _sdk.ShowRewardedAd(_rewardedId);
    });
    _sdk.InterstitialLoaded.Add(_lifetime, [this](const std::string&) {
        if (!_showInterstitialOnLoad) return;
        _showInterstitialOnLoad = false;
        StartShowAds.Raise();
        _sdk.ShowInterstitial(_interstitialId);
    });
    _sdk.DisplayStarted.Add(_lifetime, [this](const AdDisplay& display) { ShowAdDisplay(display.seconds); });
    _sdk.LoadRewardedAd(_rewardedId);
    _sdk.LoadInterstitial(_interstitialId);
}

void AdsMediationAdapter::ShowRewardedAds(std::function<void()> reward) {
    // Stored before anything is shown or loaded, so the reward is in place whenever the SDK
    // reports it.
    _shownAds = std::move(reward);
    if (_sdk.IsRewardedAdReady(_rewardedId)) {
        StartShowAds.Raise();
        _sdk.ShowRewardedAd(_rewardedId);
        return;
    }
    ShowLoadingAdsWindow();
    // Armed before the load request, so a load callback arriving during the call already finds the
    // flag set.
    _showRewardedOnLoad = true;
    _sdk.LoadRewardedAd(_rewardedId);
}

void AdsMediationAdapter::ShowInterstitial() {
    if (_sdk.IsInterstitialReady(_interstitialId)) {
        StartShowAds.Raise();
        _sdk.ShowInterstitial(_interstitialId);
        return;
    }
    ShowLoadingAdsWindow();
    _showInterstitialOnLoad = true;
    _sdk.LoadInterstitial(_interstitialId);
}

void AdsMediationAdapter::ShowBanner() {
    // The flag pairs creation with destruction: repeated calls keep one banner, and after
    // HideBanner destroys it the next call creates a new one.
    if (_isShownBanner) return;
    _isShownBanner = true;
    _sdk.CreateBanner(_bannerId);
    _sdk.ShowBanner(_bannerId);
}

void AdsMediationAdapter::HideBanner() {
    if (!_isShownBanner) return;
    _isShownBanner = false;
    _sdk.HideBanner(_bannerId);
    _sdk.DestroyBanner(_bannerId);
}

void AdsMediationAdapter::ShowLoadingAdsWindow() {
    // with no UI root the request goes on without an overlay
    GameObject* root = GameObject::FindWithTag(RootUITag);
    if (!root) return;
    GameObject* overlay =
        Resources::Instantiate(LoadingAdsWindowPath, &root->transform(), std::nullopt, true);
    if (!overlay) return;
    if (auto* window = overlay->GetComponent<LoadingAdsWindow>()) window->Run(*this);
}

void AdsMediationAdapter::ShowAdDisplay(double seconds) {
    // Like the loading window, the panel is optional: with no UI root or no panel the method
    // returns quietly.
    GameObject* root = GameObject::FindWithTag(RootUITag);
    if (!root) return;
    GameObject* panel = Resources::Instantiate(AdDisplayPanelPath, &root->transform(), std::nullopt, true);
    if (!panel) return;
    if (auto* display = panel->GetComponent<AdDisplayPanel>()) display->Run(*this, seconds);
}

}  // namespace nk
