#include "game/match/ui/ButtonActivateBoosterSurvPayd.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration ButtonActivateBoosterSurvPayd::_template0{
    VampirismTemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ButtonActivateBoosterSurvPayd>();
        Build(root, placeholder, VampirismTemplatePath, Shape::Element);
    }};

const TemplateRegistration ButtonActivateBoosterSurvPayd::_template1{
    DemonPatronTemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ButtonActivateBoosterSurvPayd>();
        Build(root, placeholder, DemonPatronTemplatePath, Shape::Element);
    }};

void ButtonActivateBoosterSurvPayd::Run(Survivalist& survivalist) {
    Record("Run", {}, {&survivalist});
}

}  // namespace nk
