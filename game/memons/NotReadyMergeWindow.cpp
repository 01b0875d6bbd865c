#include "game/memons/NotReadyMergeWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration NotReadyMergeWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<NotReadyMergeWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void NotReadyMergeWindow::Run(TypeNotReadyMerge type) {
    Record("Run", {Text(static_cast<int>(type))}, {});
}

}  // namespace nk
