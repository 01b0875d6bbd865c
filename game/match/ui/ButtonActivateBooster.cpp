#include "game/match/ui/ButtonActivateBooster.h"

#include "engine/core/GameObject.h"
#include "game/match/boosters/ActiveStateBoosterBossData.h"

namespace nk {

const TemplateRegistration ButtonActivateBooster::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ButtonActivateBooster>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void ButtonActivateBooster::Run(const ActiveStateBoosterBossData& data, std::function<void()> actionBooster,
                                const std::string& iconBooster) {
    Record("Run", {Text(data.DurationActive), Text(data.DurationCooldown), iconBooster}, {&data});
    RecordAction(actionBooster);
}

}  // namespace nk
