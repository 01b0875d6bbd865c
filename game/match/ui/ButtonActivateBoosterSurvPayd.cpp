#include "game/match/ui/ButtonActivateBoosterSurvPayd.h"

#include "engine/core/GameObject.h"
#include "game/match/ui/HudStandIn.h"

namespace nk {

const TemplateRegistration ButtonActivateBoosterSurvPayd::_template0{
    VampirismTemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ButtonActivateBoosterSurvPayd>();
        Build(root, placeholder, VampirismTemplatePath, Shape::Element);
        HudStandIn::Fit(root, {{1, 0}, {-24, 450}, {330, 96}, "Vampirism", "icon_vampirism"});
    }};

const TemplateRegistration ButtonActivateBoosterSurvPayd::_template1{
    DemonPatronTemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ButtonActivateBoosterSurvPayd>();
        Build(root, placeholder, DemonPatronTemplatePath, Shape::Element);
        HudStandIn::Fit(root, {{1, 0}, {-24, 570}, {330, 96}, "Demon patron", "fx_demon_patron"});
    }};

void ButtonActivateBoosterSurvPayd::Run(Survivalist& survivalist) {
    Record("Run", {}, {&survivalist});
}

}  // namespace nk
