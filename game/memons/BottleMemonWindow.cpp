#include "game/memons/BottleMemonWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration BottleMemonWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<BottleMemonWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void BottleMemonWindow::Run(BottleMemon& bottleMemon) {
    Record("Run", {}, {&bottleMemon});
}

}  // namespace nk
