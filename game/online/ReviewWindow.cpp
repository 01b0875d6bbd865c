#include "game/online/ReviewWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration ReviewWindow::_template{TemplatePath, [](GameObject& root) {
                                                       auto& placeholder = root.AddComponent<ReviewWindow>();
                                                       Build(root, placeholder, TemplatePath, Shape::Window);
                                                   }};

void ReviewWindow::Run() {
    Record("Run", {}, {});
}

}  // namespace nk
