#include "game/economy/ShopAttemptsWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration ShopAttemptsWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ShopAttemptsWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

}  // namespace nk
