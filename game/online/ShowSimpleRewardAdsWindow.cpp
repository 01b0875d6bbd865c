/*
 * Shows how many rubies an ad pays and lets the player start one when the ads service says it is
 * available. Run fills in the amount, checks availability and starts a repeating check each
 * second, which switches between an enabled button and a countdown or notice. A tap asks the
 * service again before the ad is started. Without an ads service the window still works, showing 0
 * and a disabled button.
 */
#include "game/online/ShowSimpleRewardAdsWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/frame/ExtensionsTime.h"
#include "game/online/IAdsService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kTextWatchAd = 30;   // "Watch an ad"
constexpr int kTextNoAdYet = 268;  // "No ad is ready right now."
}  // namespace

// Both buttons are subscribed here, at creation, so Run can be called repeatedly without adding
// click handlers.
const TemplateRegistration ShowSimpleRewardAdsWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<ShowSimpleRewardAdsWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        const Vector2 size{820, 760};
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, size);
        UIBuilder::TranslatedLabel(panel, "TextTitle", kTextWatchAd, 62, {0, 280}, {700, 100});
        UIBuilder::Icon(panel, "IconRuby", "icon_ruby", {-70, 90}, {200, 200});
        auto& count =
            UIBuilder::Label(panel, "CountRewardText", "", 90, {120, 90}, {220, 140}, UIBuilder::TitleColor);
        count.SetBold(true);
        window._countRewardText = &count;
        auto& button = UIBuilder::TextButton(panel, "ButtonAds", "", 0, {0, -150}, {460, 130});
        UIBuilder::Icon(button.gameObject(), "IconAds", "icon_ads", {0, 0}, {96, 96});
        window._adsButton = &button;
        window._cooldownText = &UIBuilder::Label(panel, "CooldownText", "", 46, {0, -280}, {600, 70});
        auto& cross = UIBuilder::CloseButton(panel, size);
        Ref<ShowSimpleRewardAdsWindow> self(window);
        window.AddSubscription(cross.OnClick.Subscribe([self] {
            if (!self) return;
            // A window already closing is left alone, so a second tap does not start another
            // close.
            if (WindowBase* w = self->_windowBase.Get(); w && !w->IsClosing()) w->Close();
        }));
        window.AddSubscription(button.OnClick.Subscribe([self] {
            if (!self || !self->_adsService) return;
            WindowBase* w = self->_windowBase.Get();
            // Availability is asked again because the button's state comes from the last check and
            // can be about a second old.
            if (!w || w->IsClosing() || !self->_adsService->GetStatusAvailableRewardAdsRubies()) return;
            // The window is handed to the service along with the request; nothing here closes it
            // or pays the reward.
            self->_adsService->ShowRewardAdsSimple(w);
        }));
    }};

void ShowSimpleRewardAdsWindow::InjectFrom(Container& container) {
    // TryResolve lets either service be absent, so the rest of the code tests both pointers before
    // using them.
    Construct(container.TryResolve<IAdsService>(), container.TryResolve<ITranslateService>());
}

void ShowSimpleRewardAdsWindow::Construct(std::shared_ptr<IAdsService> adsService,
                                          std::shared_ptr<ITranslateService> translateService) {
    _adsService = std::move(adsService);
    _translateService = std::move(translateService);
}

std::string ShowSimpleRewardAdsWindow::FormatWait(int64_t seconds) {
    return ExtensionsTime::GetStringWaitFormat(seconds);
}

// The amount and the availability are refreshed on every call; only the timer is limited to one by
// _running.
void ShowSimpleRewardAdsWindow::Run() {
    if (Text* count = _countRewardText.Get())
        count->SetText(std::to_string(_adsService ? _adsService->CountRubiesSimpleAds() : 0));
    CheckAvailable();
    if (_running) return;
    _running = true;
    Engine& engine = Engine::Current();
    const int64_t second = SecondsToMicros(1);
    // The first repeat comes one second from now, as the check above has just run. Unscaled time
    // keeps the countdown moving at real speed even when game time is slowed or stopped. Passing
    // *this ties the timer to the component, which the captured this relies on.
    engine.RealTimers().Schedule(
        *this, engine.UnscaledTimeMicros() + second, [this] { CheckAvailable(); }, second);
}

// Reads the service afresh each time and keeps no countdown of its own, so the display cannot
// drift from the service's answer.
void ShowSimpleRewardAdsWindow::CheckAvailable() {
    const bool available = _adsService && _adsService->GetStatusAvailableRewardAdsRubies();
    if (Text* cooldown = _cooldownText.Get()) {
        // The line under the button is visible only while no ad can be started.
        cooldown->gameObject().SetActive(!available);
        // A wait of 75 seconds shows as 00:01:15. At 0 with no ad ready the translated notice
        // takes its place, or 00:00:00 if there is no translation service.
        const int64_t wait = _adsService ? _adsService->GetLastTimeToAvailableRewardAdsRubies() : 0;
        // nothing to wait out, yet no ad: a countdown of zeros would say nothing
        if (wait <= 0 && !available && _translateService)
            cooldown->SetText(_translateService->GetTranslate(kTextNoAdYet));
        else
            cooldown->SetText(FormatWait(wait));
    }
    // Runs even if the countdown label is gone, so the button follows availability on its own.
    if (Button* button = _adsButton.Get()) button->SetInteractable(available);
}

}  // namespace nk
