#include "game/match/ui/SurvivalistIcon.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration SurvivalistIcon::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<SurvivalistIcon>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void SurvivalistIcon::Run(Survivalist& survivalist, GameCoreCamera* gameCoreCamera) {
    Record("Run", {}, {&survivalist, gameCoreCamera});
}

}  // namespace nk
