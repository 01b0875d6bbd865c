/*
 * Builds a window with a title, a description and an OK button. The template creates both labels
 * empty and stores them, and Run fills them afterwards, so Run depends on the template having
 * built the object.
 */
#include "game/ui/MessageWithTitleWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration MessageWithTitleWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<MessageWithTitleWindow>();
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, {880, 700});
        // The title differs from the description by its colour, larger size and bold style.
        window._titleMessageText =
            &UIBuilder::Label(panel, "TextTitle", "", 60, {0, 250}, {780, 110}, UIBuilder::TitleColor);
        window._titleMessageText->SetBold(true);
        window._descriptionMessageText =
            &UIBuilder::Label(panel, "TextDescription", "", 44, {0, 20}, {780, 320});
        auto& ok = UIBuilder::TextButton(panel, "ButtonOk", "OK", 2, {0, -250}, {360, 120});
        // The click handler holds its own Ref and checks it, so closing twice is harmless once the
        // window is gone.
        Ref<WindowBase> close(windowBase);
        window.AddSubscription(ok.OnClick.Subscribe([close] {
            if (close) close->Close();
        }));
    }};

void MessageWithTitleWindow::Run(const std::string& titleText, const std::string& descriptionText) {
    // Both texts are replaced on each call, so an empty string clears its label.
    _titleMessageText->SetText(titleText);
    _descriptionMessageText->SetText(descriptionText);
}

}  // namespace nk
