/*
 * Builds the welcome window from a registered template and answers its two buttons. The template's
 * lambda makes the backdrop, the panel and its labels, then subscribes both clicks to the window's
 * handlers. The documentation window and the start-up come separately, through the setters, so
 * each handler checks its reference before using it.
 */
#include "game/frame/WelcomeWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/LoadingGame.h"
#include "game/ui/TranslateComponent.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {
constexpr Vector2 kPanelSize{900, 1040};
}

const TemplateRegistration WelcomeWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<WelcomeWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::Icon(panel, "ImageMoon", "menu_night", {0, 395}, {140, 140});
        UIBuilder::TranslatedLabel(panel, "TextTitle", kTextTitle, 64, {0, 265}, {820, 90});
        auto& notice = UIBuilder::Label(panel, "TextNotice", "", 40, {0, 20}, {800, 340});
        notice.gameObject().AddComponent<TranslateComponent>(kTextNotice);

        auto& readMore = UIBuilder::TextButton(panel, "ButtonReadMore", "", kTextReadMore, {0, -230}, {520, 110},
                                               UIBuilder::NeutralColor);
        auto& proceed = UIBuilder::TextButton(panel, "ButtonContinue", "", kTextContinue, {0, -390}, {600, 130});
        // The click handlers hold a Ref instead of a plain reference, so a click that comes after
        // the window is gone does nothing.
        Ref<WelcomeWindow> self(window);
        window.AddSubscription(readMore.OnClick.Subscribe([self] {
            if (self) self->OnClickButtonReadMore();
        }));
        window.AddSubscription(proceed.OnClick.Subscribe([self] {
            if (self) self->OnClickButtonContinue();
        }));
    }};

void WelcomeWindow::OnClickButtonReadMore() {
    if (GameObject* documentation = _userDocumentationWindow.Get()) documentation->SetActive(true);
}

void WelcomeWindow::OnClickButtonContinue() {
    // The start-up is told to go on before the window closes. The two checks are independent:
    // without a start-up set, the button still closes the window.
    if (LoadingGame* loadingGame = _loadingGame.Get()) loadingGame->ContinueLoading();
    if (WindowBase* windowBase = _windowBase.Get()) windowBase->Close();
}

}  // namespace nk
