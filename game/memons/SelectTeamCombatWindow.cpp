#include "game/memons/SelectTeamCombatWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration SelectTeamCombatWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<SelectTeamCombatWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void SelectTeamCombatWindow::Run() {
    Record("Run", {}, {});
}

}  // namespace nk
