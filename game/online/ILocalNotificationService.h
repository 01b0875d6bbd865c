#pragma once
#include <cstdint>

#include "game/frame/DateTime.h"
#include "game/online/NotificationType.h"

namespace nk {

// Local notifications: one channel, at most one pending reminder (every scheduling replaces all
// earlier ones), and which reminder opened the app.
class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;

    // A reminder of the type at that local time of the device.
    virtual void CreateNotificationOnTime(DateTime dateTime, NotificationType notificationType) = 0;
    // A reminder delayTime seconds after the device's current local time.
    virtual void CreateNotificationAfter(int64_t delayTime, NotificationType notificationType) = 0;
    // Deletes the channel; the next scheduling registers it again.
    virtual void DeleteChanel() = 0;
    // The reminder the app was opened from in this run; None when started otherwise.
    virtual NotificationType GetNotificationPressed() = 0;
};

}  // namespace nk
