#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Resources.h"

namespace nk {

class IAdsService;
class ILocalNotificationService;
class IMemonsFactoryService;

// Survives every scene: when the app goes to the background it leaves a reminder of what the
// player can come back for; when it comes back it deletes the notification channel.
class CheckerFocusApp final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "CheckerFocusApp";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ILocalNotificationService> localNotificationService,
                   std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                   std::shared_ptr<IAdsService> adsService);
    void Awake() override;

    void OnApplicationFocus(bool hasFocus);
    // The same as losing focus.
    void CheckNotifications();

private:
    static const TemplateRegistration _template;
    std::shared_ptr<ILocalNotificationService> _localNotificationService;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    std::shared_ptr<IAdsService> _adsService;
};

}  // namespace nk
