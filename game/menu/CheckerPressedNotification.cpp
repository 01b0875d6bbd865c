/*
 * Opens the window that belongs to the reminder the player pressed. Start does nothing once the
 * flag is set; otherwise it starts Check, which waits a frame, sets the flag and turns the
 * notification type into a call on the UI factory. The flag is kept with the engine and not in the
 * component, so it outlasts this menu scene and later visits skip the check.
 */
#include "game/menu/CheckerPressedNotification.h"

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/routine/Routine.h"
#include "game/online/ILocalNotificationService.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {
namespace {
// A run of the app is one engine: the flag lives as long as it does.
struct CheckedState {
    explicit CheckedState(Engine&) {}
    bool checked = false;
};
}  // namespace

// Reads the flag of the current engine, which is false until SetChecked changes it.
bool CheckerPressedNotification::Checked() {
    return Engine::Current().Local<CheckedState>().checked;
}

void CheckerPressedNotification::SetChecked(bool checked) {
    Engine::Current().Local<CheckedState>().checked = checked;
}

void CheckerPressedNotification::InjectFrom(Container& container) {
    Construct(container.Resolve<ILocalNotificationService>(), container.Resolve<IUIFactoryService>());
}

void CheckerPressedNotification::Construct(
    std::shared_ptr<ILocalNotificationService> localNotificationService,
    std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _localNotificationService = std::move(localNotificationService);
    _uiFactoryService = std::move(uiFactoryService);
}

void CheckerPressedNotification::Start() {
    if (Checked()) return;
    StartCoroutine(Check());
}

Routine CheckerPressedNotification::Check() {
    // Named: GCC 12 destroys the temporaries of a co_await expression twice.
    auto frame = NextFrame();
    co_await frame;
    // Set after the wait, so a coroutine stopped during that frame does not use up the check. It
    // is set before the services are tested, so a run without them counts as checked too.
    SetChecked(true);
    if (!_localNotificationService || !_uiFactoryService) co_return;
    switch (_localNotificationService->GetNotificationPressed()) {
        case NotificationType::SimpleAds:
            _uiFactoryService->ShowSimpleAdsWindow();
            break;
        case NotificationType::AvailableBottle:
            _uiFactoryService->ShowMemonsFactoryWindow();
            break;
        case NotificationType::None:
            break;
    }
}

}  // namespace nk
