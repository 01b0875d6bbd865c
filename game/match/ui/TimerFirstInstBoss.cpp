#include "game/match/ui/TimerFirstInstBoss.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration TimerFirstInstBoss::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<TimerFirstInstBoss>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void TimerFirstInstBoss::Run(int countSeconds) {
    Record("Run", {Text(countSeconds)}, {});
}

}  // namespace nk
