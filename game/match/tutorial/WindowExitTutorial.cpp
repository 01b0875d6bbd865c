/*
 * Builds the window that offers to leave the tutorial, and carries out the answer. The template
 * wires the cross, while Run wires the two text buttons, so the window needs its services injected
 * and Run called before it is fully usable. Continuing only closes the window; leaving stops the
 * match, restores the shared time scale and tutorial flag, and then loads the menu.
 */
#include "game/match/tutorial/WindowExitTutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/ISceneLoaderService.h"
#include "game/match/IGameCoreService.h"
#include "game/match/NightRecord.h"
#include "game/match/tutorial/TutorialManager.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration WindowExitTutorial::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<WindowExitTutorial>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        const Vector2 size{860, 560};
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, size);
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 60, {0, 160}, {760, 110});
        window._buttonContinue =
            &UIBuilder::TextButton(panel, "ButtonContinue", "", ContinueTextId, {0, -10}, {520, 120});
        window._buttonCloseTutorial = &UIBuilder::TextButton(panel, "ButtonCloseTutorial", "", ToTheMenuTextId,
                                                             {0, -160}, {520, 120}, UIBuilder::CloseColor);
        // the cross answers as continue does
        auto& cross = UIBuilder::CloseButton(panel, size);
        // The handler holds a Ref and not a plain reference, so a click that comes after the
        // window has gone does nothing.
        Ref<WindowExitTutorial> self(window);
        window.AddSubscription(cross.OnClick.Subscribe([self] {
            if (self) self->OnButtonContinueClick();
        }));
    }};

void WindowExitTutorial::InjectFrom(Container& container) {
    Construct(container.Resolve<IGameCoreService>(), container.Resolve<ISceneLoaderService>());
}

void WindowExitTutorial::Construct(std::shared_ptr<IGameCoreService> gameCoreService,
                                   std::shared_ptr<ISceneLoaderService> sceneLoaderService) {
    _gameCoreService = std::move(gameCoreService);
    _sceneLoaderService = std::move(sceneLoaderService);
}

// Each call subscribes again, so it is meant to be called once per window.
void WindowExitTutorial::Run() {
    if (Button* button = _buttonContinue.Get())
        AddSubscription(button->OnClick.Subscribe([this] { OnButtonContinueClick(); }));
    if (Button* button = _buttonCloseTutorial.Get())
        AddSubscription(button->OnClick.Subscribe([this] { OnButtonCloseTutorialClick(); }));
}

void WindowExitTutorial::OnButtonContinueClick() {
    if (WindowBase* window = _windowBase.Get()) window->Close();
}

void WindowExitTutorial::OnButtonCloseTutorialClick() {
    // a second tap while the menu loads leaves only once
    if (_leaving) return;
    _leaving = true;
    if (_gameCoreService) _gameCoreService->StopGameCore();
    // A step that waits under the hand has set the time scale to 0; the scale belongs to the
    // engine, so the menu would start frozen.
    Engine::Current().SetTimeScale(1);
    // Must come before the menu loads: TutorialManager::OnDestroy returns early once the flag is
    // down, and so raises no TutorialEnded for a night left this way.
    TutorialManager::IsTutorialActive = false;
    NightRecord::Event("tutorial_left");
    if (_sceneLoaderService) _sceneLoaderService->LoadMenu();
}

}  // namespace nk
