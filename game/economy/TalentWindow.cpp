#include "game/economy/TalentWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration TalentWindow::_template{TemplatePath, [](GameObject& root) {
                                                       auto& placeholder = root.AddComponent<TalentWindow>();
                                                       Build(root, placeholder, TemplatePath, Shape::Window);
                                                   }};

void TalentWindow::Run() {
    Record("Run", {}, {});
}

}  // namespace nk
