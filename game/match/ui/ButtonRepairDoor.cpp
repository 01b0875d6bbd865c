#include "game/match/ui/ButtonRepairDoor.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration ButtonRepairDoor::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ButtonRepairDoor>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void ButtonRepairDoor::Run(Survivalist& survivalist) {
    Record("Run", {}, {&survivalist});
}

}  // namespace nk
