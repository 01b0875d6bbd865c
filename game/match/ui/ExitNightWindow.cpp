/*
 * Builds the dialog that confirms leaving the night and carries out the exit. The template creates
 * the panel and wires two buttons: the leave button goes to OnClickButtonExitNight, while the
 * cross just closes the window through its WindowBase. Leaving stops the game core and then asks
 * the scene loader for the menu, using the two services that injection supplies.
 */
#include "game/match/ui/ExitNightWindow.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/ISceneLoaderService.h"
#include "game/match/IGameCoreService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kToTheMenuId = 155;
}

const TemplateRegistration ExitNightWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<ExitNightWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        // Shared by the panel and its close button, so a change of size here reaches both.
        const Vector2 size{860, 640};
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, size);
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 62, {0, 210}, {740, 100});
        auto& body = UIBuilder::TranslatedLabel(panel, "TextDescription", DescriptionTextId, 42, {0, 60}, {740, 160},
                                                UIBuilder::BodyColor);
        (void)body;
        auto& leave = UIBuilder::TextButton(panel, "ButtonExitNight", "", kToTheMenuId, {0, -180}, {520, 130},
                                            UIBuilder::CloseColor);
        window._buttonExitNight = &leave;
        auto& cross = UIBuilder::CloseButton(panel, size);
        // The click handlers hold Refs and test them when the tap arrives, so a tap after the
        // window is gone does nothing.
        Ref<ExitNightWindow> self(window);
        Ref<WindowBase> close(windowBase);
        // Subscribing through the window ties both handlers to its subscriptions instead of
        // leaving them with the buttons alone.
        window.AddSubscription(leave.OnClick.Subscribe([self] {
            if (self) self->OnClickButtonExitNight();
        }));
        window.AddSubscription(cross.OnClick.Subscribe([close] {
            if (close) close->Close();
        }));
    }};

void ExitNightWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<ISceneLoaderService>(), container.Resolve<IGameCoreService>());
}

void ExitNightWindow::Construct(std::shared_ptr<ISceneLoaderService> sceneLoaderService,
                                std::shared_ptr<IGameCoreService> gameCoreService) {
    _sceneLoaderService = std::move(sceneLoaderService);
    _gameCoreService = std::move(gameCoreService);
}

void ExitNightWindow::OnClickButtonExitNight() {
    // a second tap while the menu loads leaves only once
    if (_leaving) return;
    // Set before either service is called and not cleared afterwards, so one window instance
    // leaves at most once.
    _leaving = true;
    // The night is stopped before the menu is requested, so the core is not left running when the
    // scene change begins. Each service is checked separately, and a missing one does not block
    // the other.
    if (_gameCoreService) _gameCoreService->StopGameCore();
    if (_sceneLoaderService) _sceneLoaderService->LoadMenu();
}

}  // namespace nk
