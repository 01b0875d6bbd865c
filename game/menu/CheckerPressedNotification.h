#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"

namespace nk {

class ILocalNotificationService;
class IUIFactoryService;
class Routine;

// In the menu: when the app was opened from a reminder, opens the window it reminded of, once a
// run, one frame after the menu starts.
class CheckerPressedNotification final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ILocalNotificationService> localNotificationService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Start() override;

    // Set once the check has run in this run of the app (whatever scenes follow).
    static bool Checked();
    static void SetChecked(bool checked);

private:
    Routine Check();

    std::shared_ptr<ILocalNotificationService> _localNotificationService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
};

}  // namespace nk
