/*
 * Sells one mana flask for rubies. The template adds the shop's widgets to a panel, InjectFrom
 * fetches the services and fills the title, and Run sets the price that both the label and the
 * purchase use. A click checks that price against the ruby count, then either opens the not-enough
 * window or takes the rubies, adds the flask and closes the shop.
 */
#include "game/memons/BuyFlaskManaWindow.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration BuyFlaskManaWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& window = root.AddComponent<BuyFlaskManaWindow>();
        Build(root, window, TemplatePath, Shape::Window);
        // The shop's face: the flask, its price in rubies and the buy button.
        Transform* panelTransform = root.transform().Find("Panel");
        // Without a panel the shop gets no price label and no buy button, and the later code skips
        // the empty Refs.
        if (!panelTransform) return;
        GameObject& panel = panelTransform->GetGameObject();
        if (Transform* title = panelTransform->Find("TextTitle")) {
            UIBuilder::Place(title->GetGameObject(), {0, 190}, {700, 90});
            if (auto* text = title->GetGameObject().GetComponent<nk::Text>()) {
                // The title found in the panel is reused and blanked here; InjectFrom writes the
                // translated text, because the translator comes from the container.
                window._titleText = *text;
                text->SetText("");
            }
        }
        UIBuilder::Icon(panel, "ImageFlask", "mana_flask", {-150, 10}, {180, 180});
        window._priceRubiesText =
            UIBuilder::Label(panel, "TextPrice", "", 56, {110, 10}, {200, 100}, UIBuilder::TitleColor);
        UIBuilder::Icon(panel, "IconRubies", "icon_rubies", {250, 10}, {70, 70});
        Button& buy = UIBuilder::TextButton(panel, "ButtonBuy", "OK", 2, {0, -170}, {360, 110});
        // The handler looks the window up at click time and does nothing if it is gone.
        Ref<BuyFlaskManaWindow> self(window);
        window.AddSubscription(buy.OnClick.Subscribe([self] {
            if (BuyFlaskManaWindow* shop = self.Get()) shop->OnClickButtonBuy();
        }));
    }};

void BuyFlaskManaWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IMemonCombatGameCoreService>(), container.Resolve<IStatsService>(),
              container.Resolve<IUIFactoryService>());
    if (nk::Text* title = _titleText.Get())
        if (auto translate = container.Resolve<ITranslateService>())
            title->SetText(translate->GetTranslate(TitleTextId));
}

void BuyFlaskManaWindow::Construct(std::shared_ptr<IMemonCombatGameCoreService> memonCombatGameCore,
                                   std::shared_ptr<IStatsService> statsService,
                                   std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _memonCombatGameCore = std::move(memonCombatGameCore);
    _statsService = std::move(statsService);
    _uiFactoryService = std::move(uiFactoryService);
}

void BuyFlaskManaWindow::Run(int priceRubies) {
    Record("Run", {Text(priceRubies)});
    // The purchase charges this stored value, not the label's text, so the two are set together.
    _priceRubies = priceRubies;
    if (nk::Text* price = _priceRubiesText.Get()) price->SetText(std::to_string(priceRubies));
}

void BuyFlaskManaWindow::OnClickButtonBuy() {
    Record("OnClickButtonBuy");
    // All three services are required up front, so a missing one stops the click before any rubies
    // are taken.
    if (!_memonCombatGameCore || !_statsService || !_uiFactoryService) return;
    const int rubies = _statsService->CountRubies();
    // A negative price from a bad table would pay the player: refuse it.
    if (_priceRubies < 0) return;
    // An exact amount is enough: at a price of 50, 50 rubies buy the flask, while 49 open the
    // other window and leave this one open.
    if (rubies < _priceRubies) {
        _uiFactoryService->ShowNotEnoughCurrencyWindow(TypeCurrency::Rubies, rubies, _priceRubies);
        return;
    }
    // The price is taken by adding its negative: a price of 30 is passed as -30.
    _statsService->IncCountRubies(-_priceRubies);
    _memonCombatGameCore->IncCountFlaskSpells(1);
    if (WindowBase* window = GetWindowBase()) window->Close();
}

}  // namespace nk
