/*
 * Builds a small dialog with one text and an OK button, and fills the text with the translated
 * reason a merge was refused. The template creates the window and its label; Construct then has to
 * supply the translate service before Run, because Run without it leaves the label empty.
 */
#include "game/memons/NotReadyMergeWindow.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/memons/factory/FactoryDialog.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration NotReadyMergeWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& window = root.AddComponent<NotReadyMergeWindow>();
        GameObject& panel = FactoryDialog::Build(root, window, {860, 620}, TitleId);
        window._textDescription = UIBuilder::Label(panel, "TextDescription", "", 48, {0, 40}, {760, 220});
        auto& ok = UIBuilder::TextButton(panel, "ButtonOk", "OK", 2, {0, -200}, {340, 120});
        // The handler holds a Ref and tests it, so a tap that arrives after the window is gone
        // does nothing.
        Ref<NotReadyMergeWindow> self(window);
        window.AddSubscription(ok.OnClick.Subscribe([self] {
            if (self) FactoryDialog::Close(*self);
        }));
    }};

void NotReadyMergeWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<ITranslateService>());
}

void NotReadyMergeWindow::Construct(std::shared_ptr<ITranslateService> translateService) {
    _translateService = std::move(translateService);
}

void NotReadyMergeWindow::Run(TypeNotReadyMerge type) {
    int id = 0;
    if (type == TypeNotReadyMerge::MaxLevel) id = MaxLevelTextId;
    if (type == TypeNotReadyMerge::NotEqualLevel) id = NotEqualLevelTextId;
    // Zero stands for a type with no text of its own; the label then keeps what it had.
    if (id == 0 || !_translateService) return;
    if (Text* text = _textDescription.Get()) text->SetText(_translateService->GetTranslate(id));
}

}  // namespace nk
