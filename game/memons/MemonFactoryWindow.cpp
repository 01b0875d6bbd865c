#include "game/memons/MemonFactoryWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration MemonFactoryWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<MemonFactoryWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void MemonFactoryWindow::Run() {
    Record("Run", {}, {});
}

}  // namespace nk
