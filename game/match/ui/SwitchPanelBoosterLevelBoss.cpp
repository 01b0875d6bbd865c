#include "game/match/ui/SwitchPanelBoosterLevelBoss.h"

#include "engine/core/GameObject.h"
#include "game/match/NightAnswers.h"
#include "game/match/NightRecord.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration SwitchPanelBoosterLevelBoss::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<SwitchPanelBoosterLevelBoss>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void SwitchPanelBoosterLevelBoss::Run(
    Boss& mineBoss, const std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>>& boosters) {
    Record("Run", {Text(static_cast<int>(boosters.size()))}, {&mineBoss, &boosters});
    // unattended, the first booster offered is taken (the stand-in has nothing to switch on)
    const int first = boosters.empty() ? -1 : static_cast<int>(boosters.begin()->first);
    NightAnswers::Ask(*this, [this, first](NightAnswer) {
        NightRecord::Event("level_booster_chosen", {{"booster", first}});
        if (WindowBase* window = GetWindowBase()) window->Close();
    });
}

}  // namespace nk
