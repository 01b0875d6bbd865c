/*
 * Shows or hides a badge according to whether the talent service has any talent available. Start
 * sets the first state and then follows the availability event, and each event asks the service
 * again instead of tracking single talents.
 */
#include "game/economy/ButtonTalentInMenu.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/economy/ITalentService.h"

namespace nk {

void ButtonTalentInMenu::InjectFrom(Container& container) { Construct(container.Resolve<ITalentService>()); }

void ButtonTalentInMenu::Construct(std::shared_ptr<ITalentService> talentService) {
    _talentService = std::move(talentService);
}

void ButtonTalentInMenu::Start() {
    CheckAvailable();
    if (_talentService && !_subscribed) {
        _subscribed = true;
        AddSubscription(_talentService->MaybeAvailableStatus.Subscribe([this] { CheckAvailable(); }));
    }
}

void ButtonTalentInMenu::CheckAvailable() {
    // Without a service the badge is hidden, not left in its earlier state.
    if (GameObject* icon = _notificationIcon.Get())
        icon->SetActive(_talentService && _talentService->HasAnyAvailableTalent());
}

}  // namespace nk
