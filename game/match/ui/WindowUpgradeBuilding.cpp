#include "game/match/ui/WindowUpgradeBuilding.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration WindowUpgradeBuilding::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<WindowUpgradeBuilding>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void WindowUpgradeBuilding::Open(BuildingBase& buildingBase) {
    Record("Open", {}, {&buildingBase});
}

}  // namespace nk
