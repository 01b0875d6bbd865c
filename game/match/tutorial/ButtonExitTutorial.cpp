/*
 * Builds the tutorial's exit button and opens the confirmation window when it is tapped. The
 * template creates the image, the button and the caption and hands the button to the component.
 * Injection supplies the window factory, and Start connects the two, so a tap goes from the button
 * through ShowWindowExitTutorial to the factory.
 */
#include "game/match/tutorial/ButtonExitTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/IGameCoreService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

// Small, in the corner the HUD leaves free, so the house stays in view.
const TemplateRegistration ButtonExitTutorial::_template{
    TemplatePath, [](GameObject& root) {
        root.AddComponent<RectTransform>().Place({1, 1}, {-20, -24}, {190, 84}, {1, 1});
        root.AddComponent<Image>("ui_button", UIBuilder::CloseColor);
        auto& self = root.AddComponent<ButtonExitTutorial>();
        self._button = &root.AddComponent<nk::Button>();
        auto& caption =
            UIBuilder::TranslatedLabel(root, "TextTutorial", CaptionTextId, 32, {0, 0}, {176, 70}, Color::White());
        // The caption covers most of the button; without raycasts it lets taps through to the
        // button beneath.
        caption.SetRaycastTarget(false);
    }};

void ButtonExitTutorial::InjectFrom(Container& container) {
    Construct(container.Resolve<IGameCoreService>(), container.Resolve<IUIFactoryService>());
}

void ButtonExitTutorial::Construct(std::shared_ptr<IGameCoreService> gameCoreService,
                                   std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _gameCoreService = std::move(gameCoreService);
    _uiFactoryService = std::move(uiFactoryService);
}

void ButtonExitTutorial::Start() {
    // The handler captures this, so the subscription is handed to the component to keep instead of
    // being dropped at the end of the statement.
    if (nk::Button* button = _button.Get())
        AddSubscription(button->OnClick.Subscribe([this] { ShowWindowExitTutorial(); }));
}

void ButtonExitTutorial::ShowWindowExitTutorial() {
    if (_uiFactoryService) _uiFactoryService->ShowWindowExitTutorial();
}

}  // namespace nk
