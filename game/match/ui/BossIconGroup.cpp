#include "game/match/ui/BossIconGroup.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration BossIconGroup::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<BossIconGroup>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void BossIconGroup::Run(AgentBossesFactory& factory) {
    Record("Run", {}, {&factory});
}

}  // namespace nk
