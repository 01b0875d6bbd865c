/*
 * Schedules local notifications when the app loses focus and calls DeleteChanel when it regains
 * it. Awake hooks the component to focus changes and keeps its object across scene loads. On
 * losing focus, CheckNotifications asks the memons factory and the ads service whether there is
 * something to remind the player of.
 */
#include "game/frame/CheckerFocusApp.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/sdk/Notifications.h"
#include "engine/ui/AppFocus.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/online/IAdsService.h"
#include "game/online/ILocalNotificationService.h"

namespace nk {

const TemplateRegistration CheckerFocusApp::_template{
    TemplatePath, [](GameObject& root) { root.AddComponent<CheckerFocusApp>(); }};

void CheckerFocusApp::InjectFrom(Container& container) {
    Construct(container.Resolve<ILocalNotificationService>(), container.Resolve<IMemonsFactoryService>(),
              container.Resolve<IAdsService>());
}

void CheckerFocusApp::Construct(std::shared_ptr<ILocalNotificationService> localNotificationService,
                                std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                                std::shared_ptr<IAdsService> adsService) {
    _localNotificationService = std::move(localNotificationService);
    _memonsFactoryService = std::move(memonsFactoryService);
    _adsService = std::move(adsService);
}

void CheckerFocusApp::Awake() {
    DontDestroyOnLoad(&gameObject());
    AppFocus::Changed().Add(*this, [this](bool hasFocus) { OnApplicationFocus(hasFocus); });
}

void CheckerFocusApp::OnApplicationFocus(bool hasFocus) {
    // Focus can change before Construct has supplied the services, and then there is nothing to
    // schedule with.
    if (!_localNotificationService) return;
    if (hasFocus) {
        _localNotificationService->DeleteChanel();
        return;
    }
    CheckNotifications();
}

void CheckerFocusApp::CheckNotifications() {
    if (!_localNotificationService) return;
    if (_memonsFactoryService && _memonsFactoryService->HasBottles()) {
        // HasBottles alone is not enough: without a time for the first bottle, no notification is
        // created.
        if (auto ready = _memonsFactoryService->GetTimeFirstBottle())
            _localNotificationService->CreateNotificationOnTime(*ready, NotificationType::AvailableBottle);
    }
    if (_adsService && !_adsService->GetStatusAvailableRewardAdsRubies()) {
        // The coming midnight of the device's own clock.
        const DateTime now = DateTime::FromUnixSeconds(Notifications::DeviceLocalNow());
        // Counting whole days drops the time of day: at 15:30 on day 100 this is the start of day
        // 100, and the added day gives the start of day 101. At exactly midnight the result is a
        // full day ahead, never the current moment.
        const DateTime midnight = DateTime::FromTotalSeconds(now.TotalDays() * DateTime::kSecondsPerDay);
        _localNotificationService->CreateNotificationOnTime(midnight.AddSeconds(DateTime::kSecondsPerDay),
                                                            NotificationType::SimpleAds);
    }
}

}  // namespace nk
