#include "game/match/ui/ButtonRepairDoor.h"

#include "engine/core/GameObject.h"
#include "game/match/ui/HudStandIn.h"

namespace nk {

const TemplateRegistration ButtonRepairDoor::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ButtonRepairDoor>();
        Build(root, placeholder, TemplatePath, Shape::Element);
        HudStandIn::Fit(root, {{1, 0}, {-24, 330}, {330, 96}, "Repair", "icon_repair"});
    }};

void ButtonRepairDoor::Run(Survivalist& survivalist) {
    Record("Run", {}, {&survivalist});
}

}  // namespace nk
