#include "game/match/ui/SwitchPanelBoosterLevelBoss.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration SwitchPanelBoosterLevelBoss::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<SwitchPanelBoosterLevelBoss>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void SwitchPanelBoosterLevelBoss::Run(
    Boss& mineBoss, const std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>>& boosters) {
    Record("Run", {Text(static_cast<int>(boosters.size()))}, {&mineBoss, &boosters});
}

}  // namespace nk
