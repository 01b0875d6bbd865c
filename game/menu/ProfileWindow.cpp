#include "game/menu/ProfileWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration ProfileWindow::_template{TemplatePath, [](GameObject& root) {
                                                        auto& placeholder =
                                                            root.AddComponent<ProfileWindow>();
                                                        Build(root, placeholder, TemplatePath, Shape::Window);
                                                    }};

void ProfileWindow::Run() {
    Record("Run", {}, {});
}

}  // namespace nk
