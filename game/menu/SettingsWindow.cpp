#include "game/menu/SettingsWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration SettingsWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<SettingsWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void SettingsWindow::Run() {
    Record("Run", {}, {});
}

}  // namespace nk
