/*
 * Builds a message window with one OK button and sets its text. The template stores the label and
 * the window base before Run or GetWindowBase can use them.
 */
#include "game/ui/MessageWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration MessageWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<MessageWindow>();
        // Kept so that callers can reach the window itself through GetWindowBase.
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, {860, 560});
        window._textMesh = &UIBuilder::Label(panel, "TextMessage", "", 46, {0, 60}, {760, 320});
        auto& ok = UIBuilder::TextButton(panel, "ButtonOk", "OK", 2, {0, -180}, {360, 120});
        // Captured by copy and tested at the click, so the handler never touches a destroyed
        // window.
        Ref<WindowBase> close(windowBase);
        window.AddSubscription(ok.OnClick.Subscribe([close] {
            if (close) close->Close();
        }));
    }};

void MessageWindow::Run(const std::string& message) {
    _textMesh->SetText(message);
}

}  // namespace nk
