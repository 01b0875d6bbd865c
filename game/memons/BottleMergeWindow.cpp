#include "game/memons/BottleMergeWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration BottleMergeWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<BottleMergeWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void BottleMergeWindow::Run(BottleMemon& bottleMemon1, BottleMemon& bottleMemon2) {
    Record("Run", {}, {&bottleMemon1, &bottleMemon2});
}

}  // namespace nk
