/*
 * Sells attempts for rubies, for skip-ads or for watching an ad. The template builds the window
 * and stores Refs to its texts and buttons; Start then writes the amounts and wires the taps. Each
 * tap first asks OpenWindow for a window that is not closing. The two currency taps check the
 * balance, grant, charge and close, while the ad tap passes the window and the number of attempts
 * to the ads service.
 */
#include "game/economy/ShopAttemptsWindow.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kTextAttempts = 157;  // "Attempts"

// A buy button: the currency's picture and its price.
Button& PriceButton(GameObject& panel, const std::string& name, const char* sprite, float y, Color color,
                    Ref<Text>& price) {
    // The button has no text of its own, since icon and price are separate children. The price
    // label goes back through the Ref parameter because Start fills it in later.
    auto& button = UIBuilder::TextButton(panel, name, "", 0, {0, y}, {520, 140}, color);
    UIBuilder::Icon(button.gameObject(), "Icon", sprite, {-90, 0}, {100, 100});
    auto& label = UIBuilder::Label(button.gameObject(), "CountText", "", 64, {60, 0}, {200, 130},
                                   UIBuilder::BodyColor, TextAnchor::MiddleLeft);
    label.SetBold(true);
    price = &label;
    return button;
}
}  // namespace

// The builder is written inside the initializer of a static member, which gives it the class's own
// access to the window's fields.
const TemplateRegistration ShopAttemptsWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<ShopAttemptsWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        const Vector2 size{820, 1040};
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, size);
        UIBuilder::TranslatedLabel(panel, "TextTitle", kTextAttempts, 66, {0, 420}, {700, 100});
        UIBuilder::Icon(panel, "IconAttempt", "icon_attempt", {-80, 230}, {220, 220});
        auto& count = UIBuilder::Label(panel, "CountAttemptsText", "", 100, {110, 230}, {240, 160},
                                       UIBuilder::TitleColor, TextAnchor::MiddleLeft);
        count.SetBold(true);
        window._countAttemptsText = &count;
        window._rubiesButton = &PriceButton(panel, "ButtonRubies", "icon_rubies", 0, UIBuilder::ConfirmColor,
                                            window._countRubiesText);
        window._skipAdsButton = &PriceButton(panel, "ButtonSkipAds", "icon_skip_ads", -180,
                                             UIBuilder::NeutralColor, window._countSkipAdsText);
        auto& ads =
            UIBuilder::TextButton(panel, "ButtonAds", "", 0, {0, -360}, {520, 140}, UIBuilder::CloseColor);
        UIBuilder::Icon(ads.gameObject(), "IconAds", "icon_ads", {0, 0}, {100, 100});
        window._adsButton = &ads;
        auto& cross = UIBuilder::CloseButton(panel, size);
        Ref<WindowBase> close(windowBase);
        // The window component owns this subscription, while the handler holds only a Ref to the
        // window base and ignores taps once closing has begun.
        window.AddSubscription(cross.OnClick.Subscribe([close] {
            if (close && !close->IsClosing()) close->Close();
        }));
    }};

void ShopAttemptsWindow::InjectFrom(Container& container) {
    // Ads are optional: without their service the window still sells for both currencies, and
    // Start hides the ad button.
    Construct(container.TryResolve<IAdsService>(), container.Resolve<IStatsService>(),
              container.Resolve<IUIFactoryService>());
}

void ShopAttemptsWindow::Construct(std::shared_ptr<IAdsService> adsService,
                                   std::shared_ptr<IStatsService> statsService,
                                   std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _adsService = std::move(adsService);
    _statsService = std::move(statsService);
    _uiFactoryService = std::move(uiFactoryService);
}

// Call this before Start, which writes the texts once; later changes would alter what a tap buys
// but not what is shown. Prices are given as positive numbers, and the minus sign is added where
// they are displayed or charged.
void ShopAttemptsWindow::SetOffer(int countAttempts, int countRubies, int countSkipAds) {
    _countAttempts = countAttempts;
    _countRubies = countRubies;
    _countSkipAds = countSkipAds;
}

void ShopAttemptsWindow::Start() {
    // An offer of 5 attempts for 100 rubies or 2 skip-ads reads "+5", "-100" and "-2".
    if (Text* t = _countAttemptsText.Get()) t->SetText("+" + std::to_string(_countAttempts));
    if (Text* t = _countRubiesText.Get()) t->SetText("-" + std::to_string(_countRubies));
    if (Text* t = _countSkipAdsText.Get()) t->SetText("-" + std::to_string(_countSkipAds));
    // Availability is read once, here. The button does not follow it while the window stays open.
    if (Button* ads = _adsButton.Get())
        ads->gameObject().SetActive(_adsService && _adsService->IsAvailableAds());
    // The subscriptions end with the window.
    if (Button* b = _rubiesButton.Get()) AddSubscription(b->OnClick.Subscribe([this] { OnRubiesClicked(); }));
    if (Button* b = _skipAdsButton.Get())
        AddSubscription(b->OnClick.Subscribe([this] { OnSkipAdsClicked(); }));
    if (Button* b = _adsButton.Get()) AddSubscription(b->OnClick.Subscribe([this] { OnAdsClicked(); }));
}

// Gives null for a window that is gone or already closing. The click handlers rely on this so that
// a second tap during closing cannot buy again.
WindowBase* ShopAttemptsWindow::OpenWindow() const {
    WindowBase* window = _windowBase.Get();
    return window && !window->IsClosing() ? window : nullptr;
}

void ShopAttemptsWindow::OnRubiesClicked() {
    WindowBase* window = OpenWindow();
    if (!window || !_statsService) return;
    const int held = _statsService->CountRubies();
    // Holding exactly the price is enough: 100 rubies pay a price of 100 and leave 0. With 99
    // nothing is granted or charged, the shortage window is asked for, and this one stays open for
    // another choice.
    if (held < _countRubies) {
        if (_uiFactoryService)
            _uiFactoryService->ShowNotEnoughCurrencyWindow(TypeCurrency::Rubies, held, _countRubies);
        return;
    }
    _statsService->IncCountAttempt(_countAttempts);
    // Charging is an increment by a negative amount; the check above keeps the balance from
    // falling below zero.
    _statsService->IncCountRubies(-_countRubies);
    window->Close();
}

// Follows the same steps as OnRubiesClicked, with the skip-ads balance and price in place of
// rubies.
void ShopAttemptsWindow::OnSkipAdsClicked() {
    WindowBase* window = OpenWindow();
    if (!window || !_statsService) return;
    const int held = _statsService->CountSkipAds();
    if (held < _countSkipAds) {
        if (_uiFactoryService)
            _uiFactoryService->ShowNotEnoughCurrencyWindow(TypeCurrency::SkipAds, held, _countSkipAds);
        return;
    }
    _statsService->IncCountAttempt(_countAttempts);
    _statsService->IncCountSkipAds(-_countSkipAds);
    window->Close();
}

// Neither grants attempts nor closes the window itself; the ads service receives both the window
// and the count.
void ShopAttemptsWindow::OnAdsClicked() {
    WindowBase* window = OpenWindow();
    if (!window || !_adsService || _adsRequested) return;
    // A second tap while the first ad is starting would ask for a second ad and a second reward.
    _adsRequested = true;
    // The guard is lifted by a timer and not by the ad's outcome, so the button works again even
    // if no ad appeared. Unscaled time keeps the timer running when the game's own time is slowed
    // or paused.
    Engine& engine = Engine::Current();
    engine.RealTimers().Schedule(*this, engine.UnscaledTimeMicros() + SecondsToMicros(AdsTapGuardSeconds),
                                 [this] { _adsRequested = false; });
    _adsService->ShowAdsShopAttempts(window, _countAttempts);
}

}  // namespace nk
