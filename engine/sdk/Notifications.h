#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Owner.h"

namespace nk {

class Engine;

// A notification channel as the phone's system keeps it.
struct NotificationChannel {
    enum class Importance { Low, Default, High };
    std::string Id;
    std::string Name;
    std::string Description;
    Importance ChannelImportance = Importance::Default;
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
};

// One local notification. FireTime is the device's local wall time in seconds since 1970-01-01
// (local midnight is a multiple of a day), as the phone's scheduler reads it.
struct LocalNotification {
    int Id = 0;
    std::string ChannelId;
    std::string Title;
    std::string Text;
    std::string Style;  // "bigtext" or empty
    std::string IntentData;
    int64_t FireTime = 0;
};

// The phone's local notifications, stood in for: channels, scheduled sends, cancel all, and the
// intent that opened the app. Everything is kept in notifications.json in the data folder, so it
// outlives the run as the system's own store would. A notification whose fire time has come by
// the device clock (the platform's wall clock and time zone) is shown: it moves to Shown(),
// unless its channel no longer exists then, in which case the system drops it. The app counts as
// opened from a notification whose intent data is the setting "openedByNotification"
// ($NK_OPENED_BY_NOTIFICATION), or the one OpenShown() chose in an earlier run. Nothing leaves
// the machine. One per engine: engine.Local<Notifications>().
class Notifications {
public:
    static constexpr const char* FileName = "notifications.json";
    // Shown notifications kept in the file; the oldest go first.
    static constexpr size_t kMaxShown = 64;

    explicit Notifications(Engine& engine);
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;

    // The device's local wall time in whole seconds since 1970-01-01.
    static int64_t DeviceLocalNow();

    void RegisterNotificationChannel(const NotificationChannel& channel);
    void DeleteNotificationChannel(const std::string& id);
    const NotificationChannel* FindChannel(const std::string& id) const;
    const std::vector<NotificationChannel>& Channels() const { return _channels; }

    // Schedules the notification on a channel; returns the id the system gave it.
    int SendNotification(LocalNotification notification, const std::string& channelId);
    // Cancels every scheduled notification and clears the shown ones.
    void CancelAllNotifications();
    const std::vector<LocalNotification>& Scheduled() const { return _scheduled; }
    const std::vector<LocalNotification>& Shown() const { return _shown; }

    // Shows what is due by the device clock now (also checked every second of real time).
    void DeliverDue();

    // The intent data of the notification that opened the app in this run; none when the app
    // was started otherwise.
    std::optional<std::string> LastNotificationIntent() const { return _openedIntent; }
    // The player taps a shown notification: the next run starts as opened from it.
    bool OpenShown(int id);
    // Tests: the app as opened from a notification with that intent data (nullopt: not).
    void SetOpenedIntent(std::optional<std::string> intentData) { _openedIntent = std::move(intentData); }

    std::filesystem::path FilePath() const;

private:
    void Load();
    void Save() const;

    Engine& _engine;
    Lifetime _lifetime;
    std::vector<NotificationChannel> _channels;
    std::vector<LocalNotification> _scheduled;
    std::vector<LocalNotification> _shown;
    std::optional<std::string> _openedIntent;
    std::optional<std::string> _nextLaunchIntent;
    int _nextId = 1;
};

}  // namespace nk
