/*
 * Schedules the game's reminders on one notification channel and reads back which one opened the
 * app. Both Create methods turn their time into a local DateTime and meet in Schedule, which
 * registers the channel when needed, cancels what is pending and sends the new reminder. The
 * type's name travels in the notification's intent data, from which GetNotificationPressed
 * recovers the type.
 */
#include "game/online/LocalNotificationService.h"

#include <stdexcept>
#include <string>

#include "game/data/ITranslateService.h"

namespace nk {

LocalNotificationService::LocalNotificationService(std::shared_ptr<ITranslateService> translateService,
                                                   Notifications& notifications)
    : _translateService(std::move(translateService)), _notifications(notifications) {
    // Only describes the channel; nothing is registered until the first reminder is scheduled or
    // RefreshChanel is called.
    _currentChannel.Id = ChanelId1;
    _currentChannel.Name = TitleMessage;
    _currentChannel.Description = TitleMessage;
    _currentChannel.ChannelImportance = NotificationChannel::Importance::High;
    _currentChannel.CanBypassDnd = false;
    _currentChannel.CanShowBadge = false;
    _currentChannel.EnableLights = false;
    _currentChannel.EnableVibration = false;
}

void LocalNotificationService::CreateNotificationOnTime(DateTime dateTime,
                                                        NotificationType notificationType) {
    Schedule(dateTime, notificationType);
}

void LocalNotificationService::CreateNotificationAfter(int64_t delayTime, NotificationType notificationType) {
    // The base is the device's local clock, the same scale CreateNotificationOnTime expects: a
    // delay of 3600 at 10:00 local time gives 11:00.
    const DateTime now = DateTime::FromUnixSeconds(Notifications::DeviceLocalNow());
    Schedule(now.AddSeconds(delayTime), notificationType);
}

void LocalNotificationService::Schedule(DateTime fireTime, NotificationType notificationType) {
    // Only types in the map have a text. None is not among them, so asking for it throws.
    auto text = _dictNotifTypeAndTranslateId.find(notificationType);
    // Checked before anything is cancelled, so a bad request keeps the pending reminder.
    if (text == _dictNotifTypeAndTranslateId.end())
        throw std::invalid_argument("no notification of type " +
                                    std::to_string(static_cast<int>(notificationType)));
    // On Android a notification needs its channel to exist first. The flag spares a new
    // registration for each reminder.
    if (!_isInit) RegisterChanel();
    _notifications.CancelAllNotifications();

    LocalNotification notification;
    notification.Title = TitleMessage;
    // The text is fixed now, in the language the service gives at scheduling time. Without a
    // translation service the reminder has only its title.
    notification.Text = _translateService ? _translateService->GetTranslate(text->second) : std::string();
    notification.Style = "bigtext";
    notification.IntentData = NotificationTypeName(notificationType);
    notification.FireTime = fireTime.UnixSeconds();
    _notifications.SendNotification(std::move(notification), ChanelId1);
}

void LocalNotificationService::RegisterChanel() {
    _notifications.RegisterNotificationChannel(_currentChannel);
    _isInit = true;
}

void LocalNotificationService::DeleteChanel() {
    _notifications.DeleteNotificationChannel(ChanelId1);
    // Clearing the flag makes the next Schedule register the channel again before it sends.
    _isInit = false;
}

void LocalNotificationService::RefreshChanel() {
    DeleteChanel();
    RegisterChanel();
}

NotificationType LocalNotificationService::GetNotificationPressed() {
    const auto intent = _notifications.LastNotificationIntent();
    // No intent means that no notification opened the app.
    if (!intent) return NotificationType::None;
    return NotificationTypeFromIntent(*intent);
}

}  // namespace nk
