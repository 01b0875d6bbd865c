#include "game/memons/MemonMergeWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration MemonMergeWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<MemonMergeWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void MemonMergeWindow::Run(MemonInFactoryWindow& memonInFactoryWindow,
                           MemonInFactoryWindow& targetComponent) {
    Record("Run", {}, {&memonInFactoryWindow, &targetComponent});
}

}  // namespace nk
