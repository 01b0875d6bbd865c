/*
 * Builds the information window from code and fills in its text. The template lays out the panel,
 * keeps a reference to the text label and connects both closing buttons; Run then sets the text,
 * so it needs a window made from this template.
 */
#include "game/ui/InformationWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration InformationWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<InformationWindow>();
        UIBuilder::AddBackdrop(root);
        const Vector2 size{900, 820};
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, size);
        UIBuilder::Icon(panel, "IconInformation", "icon_information", {0, 300}, {110, 110});
        UIBuilder::TranslatedLabel(panel, "TextTitle", 12, 58, {0, 190}, {760, 90});
        // Starts empty; Run supplies the text.
        window._textInformation = &UIBuilder::Label(panel, "TextInformation", "", 42, {0, -20}, {780, 320});
        auto& ok = UIBuilder::TextButton(panel, "ButtonOk", "OK", 2, {0, -300}, {360, 120});
        auto& cross = UIBuilder::CloseButton(panel, size);
        // The handlers copy this Ref and test it, so a click after the window is gone does
        // nothing.
        Ref<WindowBase> close(windowBase);
        for (Button* button : {&ok, &cross})
            window.AddSubscription(button->OnClick.Subscribe([close] {
                if (close) close->Close();
            }));
    }};

void InformationWindow::Run(const std::string& text) {
    _textInformation->SetText(text);
}

}  // namespace nk
