/*
 * Asks the player to confirm a booster, paid for with an ad or with rubies, and calls the caller's
 * callback once that is settled. The template builds the parts for both kinds of payment, and Run
 * picks one and fills in the texts. A click in ruby mode activates and closes at once; in ad mode
 * the activation waits for the reward callback of the ads service. Every path checks IsClosing
 * first, so a window on its way out starts nothing.
 */
#include "game/match/ui/ActivateBoosterSurvPaidWindow.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/online/IAdsService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration ActivateBoosterSurvPaidWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<ActivateBoosterSurvPaidWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        const Vector2 size{860, 860};
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, size);
        window._textTitle = &UIBuilder::Label(panel, "TextTitle", "", 62, {0, 330}, {740, 100});
        // This sprite stays when Run is given an empty icon name.
        window._iconBooster = &UIBuilder::Icon(panel, "IconBooster", "icon_vampirism", {0, 140}, {220, 220});
        window._descriptionText =
            &UIBuilder::Label(panel, "DescriptionText", "", 40, {0, -60}, {740, 170}, UIBuilder::BodyColor);
        auto& activate = UIBuilder::TextButton(panel, "ButtonActivate", "", 0, {0, -270}, {520, 130});
        // Both icons and the price share the one button; Run shows either the ad icon alone or the
        // ruby icon with the price.
        window._iconAds = &UIBuilder::Icon(activate.gameObject(), "IconAds", "icon_ads", {0, 0}, {96, 96}).gameObject();
        window._iconRuby = &UIBuilder::Icon(activate.gameObject(), "IconRuby", "icon_ruby", {-70, 0}, {90, 90}).gameObject();
        auto& price = UIBuilder::Label(activate.gameObject(), "CountPriceText", "", 60,
                                       {50, 0}, {160, 110});
        price.SetBold(true);
        window._countPriceText = &price;
        window._buttonActivate = &activate;
        auto& cross = UIBuilder::CloseButton(panel, size);
        Ref<ActivateBoosterSurvPaidWindow> self(window);
        window.AddSubscription(activate.OnClick.Subscribe([self] {
            if (self) self->OnClickActivate();
        }));
        window.AddSubscription(cross.OnClick.Subscribe([self] {
            if (self) self->Close();
        }));
    }};

void ActivateBoosterSurvPaidWindow::InjectFrom(Container& container) {
    // All three services are optional. Without translations the title and description keep their
    // text, without ads the button is disabled in ad mode, and without analytics the reward is not
    // reported.
    Construct(container.TryResolve<ITranslateService>(), container.TryResolve<IAdsService>(),
              container.TryResolve<IAdapterAnalyticsService>());
}

void ActivateBoosterSurvPaidWindow::Construct(std::shared_ptr<ITranslateService> translateService,
                                              std::shared_ptr<IAdsService> adsService,
                                              std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService) {
    _translateService = std::move(translateService);
    _adsService = std::move(adsService);
    _adapterAnalyticsService = std::move(adapterAnalyticsService);
    // The button's state depends on the ads service from here and on the mode from Run, so both
    // refresh it and either may come first.
    UpdateButtonActivate();
}

// In ruby mode the button is enabled whatever the ads service says. In ad mode the answer is the
// one at the time of this call, which is why OnClickActivate asks again.
void ActivateBoosterSurvPaidWindow::UpdateButtonActivate() {
    if (Button* button = _buttonActivate.Get())
        button->SetInteractable(!_isAds || (_adsService && _adsService->IsAvailableAds()));
}

GameObject* ActivateBoosterSurvPaidWindow::IconAds() const { return _iconAds.Get(); }
GameObject* ActivateBoosterSurvPaidWindow::IconRuby() const { return _iconRuby.Get(); }

// Can be called again to show another booster, as it sets the mode, the callback and the visible
// parts anew. The price is only displayed: the window neither compares it with a balance nor takes
// any rubies.
void ActivateBoosterSurvPaidWindow::Run(bool isAds, int priceRubies, const TranslateObjectData& dataTranslate,
                                        std::function<void()> activateBooster, const std::string& iconBooster) {
    _isAds = isAds;
    _activateBooster = std::move(activateBooster);
    if (GameObject* ads = _iconAds.Get()) ads->SetActive(isAds);
    if (GameObject* ruby = _iconRuby.Get()) ruby->SetActive(!isAds);
    if (Text* price = _countPriceText.Get()) {
        price->SetText(std::to_string(priceRubies));
        price->gameObject().SetActive(!isAds);
    }
    if (_translateService) {
        if (Text* description = _descriptionText.Get()) description->SetText(_translateService->GetTranslate(dataTranslate));
        if (Text* title = _textTitle.Get()) title->SetText(_translateService->GetTranslate(dataTranslate.IdName));
    }
    if (Image* icon = _iconBooster.Get(); icon && !iconBooster.empty()) icon->SetSprite(iconBooster);
    UpdateButtonActivate();
}

// A lost WindowBase counts as closing, so clicks and late ad callbacks are then ignored.
bool ActivateBoosterSurvPaidWindow::IsClosing() const {
    WindowBase* window = _windowBase.Get();
    return !window || window->IsClosing();
}

// The check at the top keeps a second tap, made while the window closes, from activating the
// booster twice.
void ActivateBoosterSurvPaidWindow::OnClickActivate() {
    if (IsClosing()) return;
    if (!_isAds) {
        if (_activateBooster) _activateBooster();
        Close();
        return;
    }
    if (!_adsService || !_adsService->IsAvailableAds()) return;
    // The ad may finish after this window has been destroyed, so both callbacks hold a Ref and not
    // this.
    Ref<ActivateBoosterSurvPaidWindow> self(*this);
    _adsService->ShowRewardAds(
        [self] {
            // A reward that arrives once the window is closing does not start the booster.
            if (!self || self->IsClosing()) return;
            if (self->_activateBooster) self->_activateBooster();
            // The activation callback is the caller's code and may destroy this window, so self is
            // tested again before each further use.
            if (self && self->_adapterAnalyticsService) self->_adapterAnalyticsService->SendAdsRewardShown(AdsRewardName);
            if (self) self->Close();
        },
        [self] {
            // This callback closes the window without starting the booster.
            if (self) self->Close();
        });
}

void ActivateBoosterSurvPaidWindow::Close() {
    if (IsClosing()) return;
    if (WindowBase* window = _windowBase.Get()) window->Close();
}

}  // namespace nk
