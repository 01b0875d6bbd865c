/*
 * Turns a click on a button into an information window. Injection stores the two services, Awake
 * hooks the click, and each click translates the text id and passes the result to the UI factory.
 */
#include "game/ui/ButtonInformation.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "game/data/ITranslateService.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

void ButtonInformation::InjectFrom(Container& container) {
    Construct(container.Resolve<ITranslateService>(), container.Resolve<IUIFactoryService>());
}

void ButtonInformation::Construct(std::shared_ptr<ITranslateService> translateService,
                                  std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _translateService = std::move(translateService);
    _uiFactoryService = std::move(uiFactoryService);
}

void ButtonInformation::Awake() {
    auto* button = gameObject().GetComponent<Button>();
    if (!button) throw std::logic_error("ButtonInformation needs a button on its object");
    AddSubscription(button->OnClick.Subscribe([this] { OnClickButton(); }));
}

void ButtonInformation::OnClickButton() {
    // Checked at the click and not in Awake, so injection may come after Awake but must come
    // before the first press.
    if (!_translateService || !_uiFactoryService)
        throw std::logic_error("ButtonInformation needs its services (inject it)");
    // The id is read at each press, so a later SetIdTranslate changes the next window.
    _uiFactoryService->ShowInformationWindow(_translateService->GetTranslate(_idTranslateText));
}

}  // namespace nk
