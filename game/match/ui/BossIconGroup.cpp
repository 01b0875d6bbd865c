#include "game/match/ui/BossIconGroup.h"

#include "engine/core/GameObject.h"
#include "game/match/ui/HudStandIn.h"

namespace nk {

const TemplateRegistration BossIconGroup::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<BossIconGroup>();
        Build(root, placeholder, TemplatePath, Shape::Element);
        HudStandIn::Fit(root, {{1, 1}, {-24, -24}, {250, 84}, "Bosses", "boss"});
    }};

void BossIconGroup::Run(AgentBossesFactory& factory) {
    Record("Run", {}, {&factory});
}

}  // namespace nk
