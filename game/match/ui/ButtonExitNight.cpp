/*
 * Builds a round door button from a template and turns a click on it into a request for the exit
 * window. The template stores the button reference, injection supplies the UI factory, and Start
 * subscribes the click, so taps have an effect once both injection and Start have run.
 */
#include "game/match/ui/ButtonExitNight.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/ui/ExitNightWindow.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

// The lower left corner, out of the house's way.
const TemplateRegistration ButtonExitNight::_template{
    TemplatePath, [](GameObject& root) {
        root.AddComponent<RectTransform>().Place({0, 0}, {24, 24}, {110, 110}, {0, 0});
        root.AddComponent<Image>("ui_round", UIBuilder::CloseColor);
        auto& self = root.AddComponent<ButtonExitNight>();
        self._button = &root.AddComponent<nk::Button>();
        auto& door = UIBuilder::Icon(root, "Icon", "door", {0, 0}, {80, 80});
        // The icon covers most of the button, so it is kept out of hit testing and the tap lands
        // on the root.
        door.SetRaycastTarget(false);
    }};

void ButtonExitNight::InjectFrom(Container& container) {
    Construct(container.Resolve<IUIFactoryService>());
}

void ButtonExitNight::Construct(std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _uiFactoryService = std::move(uiFactoryService);
}

void ButtonExitNight::Start() {
    if (nk::Button* button = _button.Get()) AddSubscription(button->OnClick.Subscribe([this] { OnClickButton(); }));
}

void ButtonExitNight::OnClickButton() {
    // Without an injected factory the tap does nothing.
    if (_uiFactoryService) _uiFactoryService->CreateElementUI<ExitNightWindow>(WindowPath);
}

}  // namespace nk
