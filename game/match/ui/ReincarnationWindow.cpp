#include "game/match/ui/ReincarnationWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration ReincarnationWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ReincarnationWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void ReincarnationWindow::Run(Boss& boss) {
    Record("Run", {}, {&boss});
}

}  // namespace nk
