#include "game/menu/SelectLevelButton.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration SelectLevelButton::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<SelectLevelButton>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void SelectLevelButton::Run(int numberLevel) {
    Record("Run", {Text(numberLevel)}, {});
}

}  // namespace nk
