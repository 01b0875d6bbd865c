#include "game/menu/DescriptionCharacterWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration DescriptionCharacterWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<DescriptionCharacterWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void DescriptionCharacterWindow::Run(SurvivalistType survivalistType) {
    Record("RunSurvivalist", {Text(static_cast<int>(survivalistType))}, {});
}

void DescriptionCharacterWindow::Run(TypeBoss typeBoss) {
    Record("RunBoss", {Text(static_cast<int>(typeBoss))}, {});
}

}  // namespace nk
