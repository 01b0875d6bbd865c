/*
 * Plays the part of an ad network with timers and a chosen result instead of real ads. A load or
 * show reads the result, moves the unit's slot and hands the answer to Later, which runs it in
 * real time; the answer moves the slot again and then raises the matching event. A slot goes
 * Empty, Loading, Ready, Showing and back to Empty, and a failure returns it to Empty. Slots are
 * changed before events are raised, so a handler may start the next load or show at once. Banners
 * stand apart: they are only a map of visibility flags changed in place.
 */
#include "engine/sdk/AdsSdk.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"

namespace nk {

namespace {
constexpr const char* kResultKey = "ads";

double Seconds(const char* key, double fallback, double most) {
    const double value = Settings::GetNumber(key, fallback);
    // a wrong setting must not stall the game forever or run ads backwards
    if (!std::isfinite(value) || value < 0) return fallback;
    return std::min(value, most);
}
}  // namespace

// Whitespace and case are dropped before comparing, so "Display Failed" matches displayfailed.
// Empty or unknown text gives nullopt, which leaves the choice of a default to the caller.
std::optional<AdsSdkResult> ParseAdsSdkResult(const std::string& text) {
    std::string word;
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch)))
            word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    if (word == "none" || word == "nofill") return AdsSdkResult::NoFill;
    if (word == "watched") return AdsSdkResult::Watched;
    if (word == "closed") return AdsSdkResult::ClosedEarly;
    if (word == "failed") return AdsSdkResult::LoadFailed;
    if (word == "displayfailed") return AdsSdkResult::DisplayFailed;
    if (word == "timeout") return AdsSdkResult::Timeout;
    return std::nullopt;
}

// Gives a word that ParseAdsSdkResult reads back as the same value; keep the two in step when
// adding a result.
const char* AdsSdkResultName(AdsSdkResult result) {
    switch (result) {
        case AdsSdkResult::NoFill:
            return "none";
        case AdsSdkResult::Watched:
            return "watched";
        case AdsSdkResult::ClosedEarly:
            return "closed";
        case AdsSdkResult::LoadFailed:
            return "failed";
        case AdsSdkResult::DisplayFailed:
            return "displayfailed";
        case AdsSdkResult::Timeout:
            return "timeout";
    }
    // Reached only by a value outside the enum.
    return "none";
}

AdsSdk::AdsSdk(Engine& engine) : _engine(engine) {}

// A result set by SetResult wins over the setting. The setting is looked up again on each call,
// and empty or unreadable text counts as no fill.
AdsSdkResult AdsSdk::Result() const {
    if (_result) return *_result;
    const std::string text = Settings::GetString(kResultKey);
    if (text.empty()) return AdsSdkResult::NoFill;
    if (auto parsed = ParseAdsSdkResult(text)) return *parsed;
    static bool warned = false;  // one warning a process is enough for one bad variable
    if (!warned) {
        warned = true;
        Log::Warning(
            Str("Settings: ", Settings::EnvironmentName(kResultKey), " \"", text,
                "\" is not one of none, watched, closed, failed, displayfailed, timeout; none is used"));
    }
    return AdsSdkResult::NoFill;
}

double AdsSdk::LoadSeconds() const {
    return Seconds("adsLoadSeconds", 0.5, 60);
}
double AdsSdk::ShowSeconds() const {
    return Seconds("adsShowSeconds", 3, 120);
}
double AdsSdk::TimeoutSeconds() const {
    return Seconds("adsTimeoutSeconds", 10, 600);
}

void AdsSdk::Later(double seconds, std::function<void()> action) {
    // never in the frame of the call: an SDK answers from its own loop
    const int64_t delay = std::max<int64_t>(1, SecondsToMicros(seconds));
    // Owned by _lifetime, which is why the actions can capture this. The due time is taken from
    // the unscaled clock to match the real-time queue.
    _engine.RealTimers().Schedule(_lifetime, _engine.UnscaledTimeMicros() + delay, std::move(action));
}

void AdsSdk::InitializeSdk() {
    // A call while the first is pending or after it is done does nothing, so Initialized is raised
    // once.
    if (_initialized || _initializing) return;
    _initializing = true;
    Later(0, [this] {
        _initializing = false;
        // Set before the event, so a handler that asks IsInitialized() gets true.
        _initialized = true;
        Initialized.Raise();
    });
}

// Creates an Empty slot for a unit not met before. The reference stays valid when other units are
// added, as std::map does not move its elements.
AdsSdk::Loader& AdsSdk::LoaderOf(AdFormat format, const std::string& unitId) {
    return _loaders[{format, unitId}];
}

// Looks up without inserting, so asking about an unknown unit adds no slot; null means it was
// never loaded or shown.
const AdsSdk::Loader* AdsSdk::FindLoader(AdFormat format, const std::string& unitId) const {
    auto it = _loaders.find({format, unitId});
    return it == _loaders.end() ? nullptr : &it->second;
}

void AdsSdk::Load(AdFormat format, const std::string& unitId) {
    Loader& loader = LoaderOf(format, unitId);
    // one load at a time per unit; a ready or showing ad stays as it is
    if (loader.slot != Slot::Empty) return;
    loader.slot = Slot::Loading;
    // Fixed when the load starts; a later SetResult does not change a load already under way.
    const AdsSdkResult result = Result();
    const bool rewarded = format == AdFormat::Rewarded;
    // Captures the unit by value because it runs after Load has returned, and finds the slot again
    // by key. The slot is emptied before the event so that a handler can retry at once.
    auto fail = [this, format, unitId, rewarded](int code) {
        LoaderOf(format, unitId).slot = Slot::Empty;
        if (rewarded)
            RewardedLoadFailed.Raise(unitId, code);
        else
            InterstitialLoadFailed.Raise(unitId, code);
    };
    switch (result) {
        case AdsSdkResult::NoFill:
            Later(LoadSeconds(), [fail] { fail(kErrorNoFill); });
            return;
        case AdsSdkResult::LoadFailed:
            Later(LoadSeconds(), [fail] { fail(kErrorNetwork); });
            return;
        case AdsSdkResult::Timeout:
            Later(TimeoutSeconds(), [fail] { fail(kErrorTimeout); });
            return;
        // Watched, ClosedEarly and DisplayFailed all load normally; they differ only when the ad
        // is shown.
        default:
            break;
    }
    Later(LoadSeconds(), [this, format, unitId, rewarded] {
        LoaderOf(format, unitId).slot = Slot::Ready;
        if (rewarded)
            RewardedLoaded.Raise(unitId);
        else
            InterstitialLoaded.Raise(unitId);
    });
}

void AdsSdk::Show(AdFormat format, const std::string& unitId) {
    Loader& loader = LoaderOf(format, unitId);
    const bool rewarded = format == AdFormat::Rewarded;
    auto displayFailed = [this, unitId, rewarded] {
        if (rewarded)
            RewardedDisplayFailed.Raise(unitId);
        else
            InterstitialDisplayFailed.Raise(unitId);
    };
    // Read afresh, so an ad loaded under one result can be shown under another. A ready ad shown
    // while the result is NoFill, LoadFailed or Timeout plays to the end.
    const AdsSdkResult result = Result();
    if (loader.slot != Slot::Ready || result == AdsSdkResult::DisplayFailed) {
        // Only a ready ad is spent. A unit that is still loading or already showing keeps its
        // slot, and just this request is answered with a display failure.
        if (loader.slot == Slot::Ready) loader.slot = Slot::Empty;  // the ad is used up
        Later(0, displayFailed);
        return;
    }
    loader.slot = Slot::Showing;
    const bool toTheEnd = result != AdsSdkResult::ClosedEarly;
    const double seconds = ShowSeconds();
    // Announces the full length even when the ad will close early.
    DisplayStarted.Raise(AdDisplay{format, unitId, seconds});
    // An early close comes at half time: with 3 seconds, DisplayEnded is raised after 1.5 and no
    // reward follows.
    Later(toTheEnd ? seconds : seconds / 2, [this, format, unitId, rewarded, toTheEnd] {
        LoaderOf(format, unitId).slot = Slot::Empty;
        DisplayEnded.Raise(format);
        if (rewarded) {
            if (toTheEnd) {
                // The reward is reported before the ad is reported hidden, so a listener to
                // RewardedHidden already knows whether it was earned.
                RewardedReceivedReward.Raise(unitId);
                if (_duplicateRewards) RewardedReceivedReward.Raise(unitId);
            }
            RewardedHidden.Raise(unitId);
        } else {
            InterstitialHidden.Raise(unitId);
        }
    });
}

void AdsSdk::LoadRewardedAd(const std::string& unitId) {
    Load(AdFormat::Rewarded, unitId);
}
void AdsSdk::LoadInterstitial(const std::string& unitId) {
    Load(AdFormat::Interstitial, unitId);
}
void AdsSdk::ShowRewardedAd(const std::string& unitId) {
    Show(AdFormat::Rewarded, unitId);
}
void AdsSdk::ShowInterstitial(const std::string& unitId) {
    Show(AdFormat::Interstitial, unitId);
}

bool AdsSdk::IsRewardedAdReady(const std::string& unitId) const {
    const Loader* loader = FindLoader(AdFormat::Rewarded, unitId);
    return loader && loader->slot == Slot::Ready;
}

bool AdsSdk::IsInterstitialReady(const std::string& unitId) const {
    const Loader* loader = FindLoader(AdFormat::Interstitial, unitId);
    return loader && loader->slot == Slot::Ready;
}

void AdsSdk::CreateBanner(const std::string& unitId) {
    // Creating an existing banner keeps its visibility and does not count again. A new one starts
    // hidden.
    if (_banners.count(unitId)) return;
    _banners[unitId] = false;
    ++_bannersCreated;
}

// A unit that was not created, or was destroyed, is ignored rather than added.
void AdsSdk::ShowBanner(const std::string& unitId) {
    auto it = _banners.find(unitId);
    if (it != _banners.end()) it->second = true;
}

void AdsSdk::HideBanner(const std::string& unitId) {
    auto it = _banners.find(unitId);
    if (it != _banners.end()) it->second = false;
}

void AdsSdk::DestroyBanner(const std::string& unitId) {
    _banners.erase(unitId);
}

bool AdsSdk::IsBannerVisible(const std::string& unitId) const {
    auto it = _banners.find(unitId);
    return it != _banners.end() && it->second;
}

}  // namespace nk
