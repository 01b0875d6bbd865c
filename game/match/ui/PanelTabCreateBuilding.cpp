#include "game/match/ui/PanelTabCreateBuilding.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration PanelTabCreateBuilding::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<PanelTabCreateBuilding>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void PanelTabCreateBuilding::Open(int numberTab, Survivalist& survivalist) {
    Record("Open", {Text(numberTab)}, {&survivalist});
}

}  // namespace nk
