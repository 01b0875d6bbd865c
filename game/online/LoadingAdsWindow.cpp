/*
 * Builds and runs two ad overlays: a window shown while an ad loads and a panel that counts an ad
 * down. For both, the template creates the objects and stores references to them, and Run then
 * ties the component to the adapter's events. The loading window stops game time in Run and
 * restores it in OnDestroy, so however it goes away the game resumes. The countdown reads the
 * unscaled clock, which a time scale of 0 does not stop.
 */
#include "game/online/LoadingAdsWindow.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/AdsMediationAdapter.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kTextLoading = 9;  // "Loading..."
}

const TemplateRegistration LoadingAdsWindow::_template{
    AdsMediationAdapter::LoadingAdsWindowPath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<LoadingAdsWindow>();
        window._windowBase = &windowBase;
        // the whole screen: it keeps taps off the paused game, and closes a failed load
        auto& backdrop = UIBuilder::AddBackdrop(root);
        // The button has no click handler until OnFailed subscribes one, so taps during loading
        // are absorbed without closing the window.
        window._backgroundArea = &backdrop.gameObject().AddComponent<Button>();
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, {760, 420});
        auto& loading = panel.AddChild("TextLoadingAds");
        UIBuilder::Place(loading, {0, 0}, {700, 360});
        UIBuilder::Icon(loading, "IconAds", "icon_ads", {0, 70}, {150, 150});
        UIBuilder::TranslatedLabel(loading, "Text", kTextLoading, 56, {0, -90}, {680, 90},
                                   UIBuilder::BodyColor);
        window._textLoadingAds = &loading;
        auto& failed = panel.AddChild("FailedLoadingGroup");
        UIBuilder::Place(failed, {0, 0}, {700, 360});
        UIBuilder::Icon(failed, "IconAds", "icon_ads", {0, 90}, {130, 130});
        UIBuilder::Label(failed, "TextFailed", "No ad right now", 54, {0, -40}, {680, 80},
                         UIBuilder::TitleColor);
        UIBuilder::Label(failed, "TextTap", "Tap to go back", 38, {0, -120}, {680, 60});
        // Loading text and failure message occupy the same place; the failure group starts hidden
        // and OnFailed swaps the two.
        failed.SetActive(false);
        window._failedLoadingGroup = &failed;
        // a tap anywhere reaches the background area
        for (Graphic* graphic : panel.GetComponentsInChildren<Graphic>(true))
            graphic->SetRaycastTarget(false);
    }};

void LoadingAdsWindow::Run(AdsMediationAdapter& adapter) {
    // Only the first call counts. The flag also tells OnDestroy that this window was the one that
    // stopped the time.
    if (_running) return;
    _running = true;
    // The handlers hold a Ref instead of a plain pointer, so an event that arrives after the
    // window is gone does nothing.
    Ref<LoadingAdsWindow> self(*this);
    _failed = adapter.LoadedFailed.Subscribe([self] {
        if (self) self->OnFailed();
    });
    auto complete = [self] {
        if (self) self->OnComplete();
    };
    // Three events end the wait in the same way: an ad has loaded, has closed or has started to
    // show. Whichever comes first closes the window.
    _loaded = adapter.LoadedComplete.Subscribe(complete);
    _closed = adapter.ClosedAds.Subscribe(complete);
    _started = adapter.StartShowAds.Subscribe(complete);
    Engine::Current().SetTimeScale(0);
}

void LoadingAdsWindow::OnComplete() {
    CloseWindow();
}

void LoadingAdsWindow::OnFailed() {
    // The parts are looked up through their references, and one that no longer exists is skipped,
    // so the rest of the switch to the failure message still happens.
    if (GameObject* text = _textLoadingAds.Get()) text->SetActive(false);
    if (GameObject* failed = _failedLoadingGroup.Get()) failed->SetActive(true);
    if (Button* background = _backgroundArea.Get()) {
        Ref<LoadingAdsWindow> self(*this);
        // Subscribed only after a failure, because a tap must not close the window while the ad is
        // still loading.
        _tap = background->OnClick.Subscribe([self] {
            if (self) self->CloseWindow();
        });
    }
}

void LoadingAdsWindow::CloseWindow() {
    // More than one trigger can arrive for the same window, such as a loaded event followed by a
    // started one. The IsClosing check turns the later ones into no-ops.
    if (WindowBase* window = _windowBase.Get(); window && !window->IsClosing()) window->Close();
}

void LoadingAdsWindow::OnDestroy() {
    // The subscriptions are dropped before the time scale is touched, so no adapter event or tap
    // reaches a component being destroyed. A window that was created but never run leaves the time
    // scale alone.
    _failed = {};
    _loaded = {};
    _closed = {};
    _started = {};
    _tap = {};
    // the game runs again, whatever it was before
    if (_running) Engine::Current().SetTimeScale(1);
}

const TemplateRegistration AdDisplayPanel::_template{
    AdsMediationAdapter::AdDisplayPanelPath, [](GameObject& root) {
        root.AddComponent<RectTransform>().Stretch();
        auto& panel = root.AddComponent<AdDisplayPanel>();
        auto& back = root.AddChild("Background");
        back.AddComponent<RectTransform>().Stretch();
        back.AddComponent<Image>().SetColor(Color::Rgb(18, 14, 34));
        // it takes every tap, as a real full-screen ad does
        back.AddComponent<Button>();
        UIBuilder::Label(root, "TextTitle", "Advertisement", 72, {0, 520}, {900, 120}, UIBuilder::TitleColor);
        UIBuilder::Icon(root, "IconAds", "icon_ads", {0, 120}, {420, 420});
        UIBuilder::Label(root, "TextAbout", "Your reward comes when the ad ends", 40, {0, -220}, {900, 80});
        auto& ring = UIBuilder::Panel(root, "PanelCountdown", {0, -420}, {220, 220});
        auto& countdown =
            UIBuilder::Label(ring, "TextCountdown", "", 110, {0, 0}, {200, 200}, UIBuilder::TitleColor);
        countdown.SetBold(true);
        panel._countdown = &countdown;
    }};

void AdDisplayPanel::Run(AdsMediationAdapter& adapter, double seconds) {
    Engine& engine = Engine::Current();
    // The end is stored as a fixed moment, and ShowLeft subtracts the current time from it, so
    // uneven frames cannot add up to a drift in the countdown.
    _endMicros = engine.UnscaledTimeMicros() + SecondsToMicros(seconds);
    Ref<AdDisplayPanel> self(*this);
    // The SDK's event removes the panel, not the countdown reaching zero; until it comes the label
    // stays at 0. The ad format is ignored.
    _ended = adapter.Sdk().DisplayEnded.Subscribe([self](AdFormat) {
        if (self) Destroy(&self->gameObject());
    });
    // Shows the first number at once instead of leaving the label empty until the first Update.
    ShowLeft();
}

void AdDisplayPanel::Update() {
    ShowLeft();
}

void AdDisplayPanel::ShowLeft() {
    const int64_t left = _endMicros - Engine::Current().UnscaledTimeMicros();
    // Rounds up to whole seconds: 4200000 microseconds left give 5199999 / 1000000 = 5, exactly
    // 4000000 give 4, and 1 still gives 1. Zero appears only when the time is up.
    const int seconds = left <= 0 ? 0 : static_cast<int>((left + 999999) / 1000000);
    // Update runs this constantly, but the text is rewritten only when the number changes. _shown
    // starts at -1, so the first call writes even a 0.
    if (seconds == _shown) return;
    _shown = seconds;
    if (Text* text = _countdown.Get()) text->SetText(std::to_string(seconds));
}

}  // namespace nk
