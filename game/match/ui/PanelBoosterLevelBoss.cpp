#include "game/match/ui/PanelBoosterLevelBoss.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/match/boosters/ActiveStateBoosterBossData.h"
#include "game/match/ui/ButtonActivateBooster.h"

namespace nk {

const TemplateRegistration PanelBoosterLevelBoss::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<PanelBoosterLevelBoss>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

ButtonActivateBooster* PanelBoosterLevelBoss::CreateActivateButton(
    TypeBoosterLevelBoss typeBooster, std::function<void()> actionBooster,
    const ActiveStateBoosterBossData& activateStateData, int numberLevel) {
    Record("CreateActivateButton", {Text(static_cast<int>(typeBooster)), Text(numberLevel)},
           {&activateStateData});
    RecordAction(actionBooster);
    GameObject* button = Resources::Instantiate(ButtonActivateBooster::TemplatePath, &transform());
    // one row below the panel per button, clear of the panel's own close button
    if (auto* rect = button->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({0, -190.0f * static_cast<float>(transform().ChildCount() - 2)});
    auto* component = button->GetComponent<ButtonActivateBooster>();
    component->Run(activateStateData, std::move(actionBooster), activateStateData.Sprite);
    return component;
}

}  // namespace nk
