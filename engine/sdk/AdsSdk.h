#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Owner.h"

namespace nk {

class Engine;

// What the stand-in ad network does with the next ads, from the setting "ads" ($NK_ADS):
// none (the default: no fill, every load fails), watched, closed (closed before the end),
// failed (a load error), displayfailed (loads, then cannot be shown), timeout (a load that never
// answers ends in a time-out error).
enum class AdsSdkResult { NoFill, Watched, ClosedEarly, LoadFailed, DisplayFailed, Timeout };

std::optional<AdsSdkResult> ParseAdsSdkResult(const std::string& text);
const char* AdsSdkResultName(AdsSdkResult result);

enum class AdFormat { Rewarded, Interstitial, Banner };

// An ad on the screen, for whoever draws it (the game puts a full-screen panel with a countdown).
struct AdDisplay {
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    double seconds = 0;  // until it closes by itself
};

// The ad-mediation SDK's stand-in: initialise, load, show, with the SDK's callbacks. Nothing leaves
// the machine. Every callback is delivered on the main thread in a later frame (real time, so a
// paused game still hears of its ad) and is dropped if the SDK goes first. One per engine:
// engine.Local<AdsSdk>().
class AdsSdk {
public:
    // Error codes of a failed load.
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNetwork = -1000;
    static constexpr int kErrorTimeout = -1001;

    explicit AdsSdk(Engine& engine);
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // The result of later loads and shows: the setting unless a test set one (nullopt: the setting
    // again).
    void SetResult(std::optional<AdsSdkResult> result) { _result = result; }
    AdsSdkResult Result() const;
    // Whether any ad network answers at all (false with "none").
    bool HasAdNetworks() const { return Result() != AdsSdkResult::NoFill; }
    // Some networks report a reward twice; the stand-in can too.
    void SetDuplicateRewardReports(bool duplicate) { _duplicateRewards = duplicate; }

    void SetSdkKey(const std::string& key) { _sdkKey = key; }
    const std::string& SdkKey() const { return _sdkKey; }
    void InitializeSdk();
    bool IsInitialized() const { return _initialized; }
    Event<> Initialized;

    // Rewarded ads, one slot per unit.
    void LoadRewardedAd(const std::string& unitId);
    bool IsRewardedAdReady(const std::string& unitId) const;
    void ShowRewardedAd(const std::string& unitId);
    Event<const std::string&> RewardedLoaded;
    Event<const std::string&, int> RewardedLoadFailed;
    Event<const std::string&> RewardedReceivedReward;
    Event<const std::string&> RewardedHidden;
    Event<const std::string&> RewardedDisplayFailed;

    // Interstitials.
    void LoadInterstitial(const std::string& unitId);
    bool IsInterstitialReady(const std::string& unitId) const;
    void ShowInterstitial(const std::string& unitId);
    Event<const std::string&> InterstitialLoaded;
    Event<const std::string&, int> InterstitialLoadFailed;
    Event<const std::string&> InterstitialHidden;
    Event<const std::string&> InterstitialDisplayFailed;

    // The banner: created at the bottom centre, then shown or hidden, and destroyed.
    void CreateBanner(const std::string& unitId);
    void ShowBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);
    void DestroyBanner(const std::string& unitId);
    bool IsBannerCreated(const std::string& unitId) const { return _banners.count(unitId) > 0; }
    bool IsBannerVisible(const std::string& unitId) const;
    int BannersCreated() const { return _bannersCreated; }

    // A full-screen ad begins and ends.
    Event<const AdDisplay&> DisplayStarted;
    Event<AdFormat> DisplayEnded;

    // Seconds a load takes, an ad stays on the screen, a load waits before it times out.
    double LoadSeconds() const;
    double ShowSeconds() const;
    double TimeoutSeconds() const;

private:
    enum class Slot { Empty, Loading, Ready, Showing };
    struct Loader {
        Slot slot = Slot::Empty;
    };
    void Load(AdFormat format, const std::string& unitId);
    void Show(AdFormat format, const std::string& unitId);
    Loader& LoaderOf(AdFormat format, const std::string& unitId);
    const Loader* FindLoader(AdFormat format, const std::string& unitId) const;
    // Runs on the main thread after that many seconds of real time, unless the SDK is gone.
    void Later(double seconds, std::function<void()> action);

    Engine& _engine;
    Lifetime _lifetime;
    std::optional<AdsSdkResult> _result;
    bool _duplicateRewards = false;
    bool _initialized = false;
    bool _initializing = false;
    std::string _sdkKey;
    std::map<std::pair<AdFormat, std::string>, Loader> _loaders;
    std::map<std::string, bool> _banners;  // unit -> visible
    int _bannersCreated = 0;
};

}  // namespace nk
