/*
 * Builds the popup shown when a currency runs short and fills it for one case. The template lays
 * out the panel once and stores references to three icons, a counter and a description; InjectFrom
 * brings the translation service; Run then picks icon, text and counter format. Run uses the
 * service and both labels without testing them, so layout and injection must come first.
 */
#include "game/ui/NotEnoughCurrencyWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration NotEnoughCurrencyWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<NotEnoughCurrencyWindow>();
        UIBuilder::AddBackdrop(root);
        const Vector2 size{880, 760};
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, size);
        UIBuilder::TranslatedLabel(panel, "TextTitle", 14, 62, {0, 270}, {760, 100});
        window._descriptionEnough = &UIBuilder::Label(panel, "TextDescription", "", 44, {0, 130}, {780, 150});
        auto& counter = panel.AddChild("Counter");
        UIBuilder::Place(counter, {0, -40}, {600, 150});
        // The three icons share one spot left of the counter, which works because Run leaves at
        // most one of them active.
        window._iconRubies =
            &UIBuilder::Icon(counter, "IconRubies", "icon_rubies", {-100, 0}, {130, 130}).gameObject();
        window._iconCards =
            &UIBuilder::Icon(counter, "IconCards", "icon_cards_boss", {-100, 0}, {130, 130}).gameObject();
        window._iconAttempt =
            &UIBuilder::Icon(counter, "IconAttempt", "icon_attempt", {-100, 0}, {130, 130}).gameObject();
        window._counterCurrency = &UIBuilder::Label(counter, "TextCounter", "", 80, {125, 0}, {300, 140},
                                                    UIBuilder::TitleColor, TextAnchor::MiddleLeft);
        window._counterCurrency->SetBold(true);
        auto& ok = UIBuilder::TextButton(panel, "ButtonOk", "OK", 2, {0, -260}, {360, 120});
        auto& cross = UIBuilder::CloseButton(panel, size);
        // The handlers outlive this function, so they capture a Ref by value and test it: a click
        // after the window is gone does nothing.
        Ref<WindowBase> close(windowBase);
        for (Button* button : {&ok, &cross})
            window.AddSubscription(button->OnClick.Subscribe([close] {
                if (close) close->Close();
            }));
    }};

void NotEnoughCurrencyWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<ITranslateService>());
}

void NotEnoughCurrencyWindow::Construct(std::shared_ptr<ITranslateService> translateService) {
    _translateService = std::move(translateService);
}

void NotEnoughCurrencyWindow::Run(TypeCurrency typeCurrency, int hasCurrency, int targetCount) {
    GameObject* shown = nullptr;
    int textId = NotEnoughOtherId;
    // The usual format is owned/needed, so 3 owned of 5 gives "3/5"; the Rubies case replaces it.
    std::string counter = std::to_string(hasCurrency) + "/" + std::to_string(targetCount);
    switch (typeCurrency) {
        case TypeCurrency::Attempt:
            shown = _iconAttempt.Get();
            textId = NotEnoughAttemptsId;
            break;
        case TypeCurrency::Rubies:
            shown = _iconRubies.Get();
            textId = NotEnoughRubiesId;
            // With 30 owned and 100 needed this shows "70". It expects targetCount to be no
            // smaller than hasCurrency.
            counter = std::to_string(targetCount - hasCurrency);  // what is missing
            break;
        // No icon belongs to this currency: shown stays null, so the loop below hides all three.
        case TypeCurrency::SkipAds:
            break;
        // Has its own icon but keeps the general text and the owned/needed counter.
        case TypeCurrency::CardsBoss:
            shown = _iconCards.Get();
            break;
        default:
            // An unknown value is logged and the window still opens, with the general text and no
            // icon.
            Log::Error(Str("not-enough window for an unknown currency ", static_cast<int>(typeCurrency)));
            break;
    }
    // Sets every icon, not just the chosen one, so a second Run with another currency leaves no
    // old icon visible.
    for (const Ref<GameObject>& icon : {_iconRubies, _iconCards, _iconAttempt})
        if (icon) icon->SetActive(icon.Get() == shown);
    _descriptionEnough->SetText(_translateService->GetTranslate(textId));
    _counterCurrency->SetText(counter);
}

}  // namespace nk
