/*
 * Keeps a column of booster buttons with one slot per kind. CreateActivateButton clears the old
 * button of the kind, builds a new one from its template, places it by the kind's number, and
 * starts it with the given action and icon before storing it. CurrentButton then looks the slot up
 * and leaves out a button that is being destroyed.
 */
#include "game/match/ui/PanelBoosterLevelBoss.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/RectTransform.h"
#include "game/match/boosters/ActiveStateBoosterBossData.h"
#include "game/match/boosters/IBoostersService.h"
#include "game/match/ui/ButtonActivateBooster.h"

namespace nk {

namespace {
constexpr float kButtonStep = 190;
constexpr float kColumnBottom = 520;  // above the skill button
}  // namespace

// The whole screen, drawing nothing itself: its buttons stand in a column on the left edge, clear of
// the joystick.
const TemplateRegistration PanelBoosterLevelBoss::_template{
    TemplatePath, [](GameObject& root) {
        root.AddComponent<RectTransform>().Stretch(0, 0, 0, 0);
        root.AddComponent<PanelBoosterLevelBoss>();
    }};

void PanelBoosterLevelBoss::InjectFrom(Container& container) {
    // The service is optional: without it a button gets an empty icon name.
    Construct(container.TryResolve<IBoostersService>());
}

void PanelBoosterLevelBoss::Construct(std::shared_ptr<IBoostersService> boostersService) {
    _boostersService = std::move(boostersService);
}

ButtonActivateBooster* PanelBoosterLevelBoss::CurrentButton(TypeBoosterLevelBoss type) const {
    auto it = CurrentButtons.find(type);
    if (it == CurrentButtons.end()) return nullptr;
    ButtonActivateBooster* button = it->second.Get();
    // A Ref can still resolve while its object waits to be destroyed, so such a button counts as
    // none.
    return button && !button->gameObject().IsDestroyPending() ? button : nullptr;
}

ButtonActivateBooster* PanelBoosterLevelBoss::CreateActivateButton(
    TypeBoosterLevelBoss typeBooster, std::function<void()> actionBooster,
    const ActiveStateBoosterBossData& activateStateData, int numberLevel) {
    if (auto it = CurrentButtons.find(typeBooster); it != CurrentButtons.end()) {
        if (ButtonActivateBooster* old = it->second.Get()) Destroy(&old->gameObject());
        CurrentButtons.erase(it);
    }
    GameObject* object = Resources::Instantiate(ButtonActivateBooster::TemplatePath, &transform());
    // The number of the kind is the row: value 2 stands at 520 + 380 = 900, and buttons 170 high
    // in steps of 190 leave a gap of 20.
    if (auto* rect = object->GetComponent<RectTransform>())
        rect->Place({0, 0}, {30, kColumnBottom + kButtonStep * static_cast<float>(typeBooster)}, {170, 170}, {0, 0});
    auto* button = object->GetComponent<ButtonActivateBooster>();
    const std::string icon =
        _boostersService ? _boostersService->GetBossLevelIcon(typeBooster, numberLevel) : std::string();
    button->Run(activateStateData, std::move(actionBooster), icon);
    CurrentButtons[typeBooster] = button;
    return button;
}

}  // namespace nk
