/*
 * Reapplies the saved audio switches on Awake by reading each one and passing the same value back
 * to its setter. Injection must come first, or Awake throws.
 */
#include "game/ui/CheckEnableAudio.h"

#include <stdexcept>

#include "engine/di/Container.h"
#include "game/data/ISettingsService.h"

namespace nk {

void CheckEnableAudio::InjectFrom(Container& container) {
    Construct(container.Resolve<ISettingsService>());
}

void CheckEnableAudio::Construct(std::shared_ptr<ISettingsService> settingsService) {
    _settingsService = std::move(settingsService);
}

void CheckEnableAudio::Awake() {
    if (!_settingsService)
        throw std::logic_error("CheckEnableAudio needs the settings service (instantiate it with injection)");
    // The value stays the same; the call is made for the setter's effect.
    _settingsService->ChangeStateMusic(_settingsService->IsActiveMusic());
    _settingsService->ChangeStateSound(_settingsService->IsActiveSounds());
}

}  // namespace nk
