#include "game/match/ui/RecoveryDoorWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration RecoveryDoorWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<RecoveryDoorWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void RecoveryDoorWindow::Run(Door& door) {
    Record("Run", {}, {&door});
}

}  // namespace nk
