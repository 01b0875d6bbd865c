#include "game/memons/SendMemonWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration SendMemonWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<SendMemonWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void SendMemonWindow::Run(const std::string& imageSprite) {
    Record("Run", {imageSprite}, {});
}

}  // namespace nk
