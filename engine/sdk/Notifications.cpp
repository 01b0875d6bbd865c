/*
 * Keeps channels and notifications in memory and saves them all to one JSON file after each
 * change. The constructor loads that file, delivers what is already due, takes over a stored
 * launch intent and then starts a repeating timer for DeliverDue. A notification moves from
 * _scheduled to _shown once its time has come, and OpenShown turns a shown one into the intent the
 * next run will find. Fire times are whole seconds on the device's local clock, as DeviceLocalNow
 * gives them.
 */
#include "engine/sdk/Notifications.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TimeZone.h"

namespace nk {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One second, the finest step a fire time can express.
constexpr int64_t kCheckMicros = 1000000;

const char* ImportanceName(NotificationChannel::Importance importance) {
    switch (importance) {
        case NotificationChannel::Importance::Low:
            return "low";
        case NotificationChannel::Importance::High:
            return "high";
        default:
            return "default";
    }
}

// The words must match those of ImportanceName, or a saved channel would load as Default, as any
// unknown word does.
NotificationChannel::Importance ImportanceFrom(const std::string& name) {
    if (name == "low") return NotificationChannel::Importance::Low;
    if (name == "high") return NotificationChannel::Importance::High;
    return NotificationChannel::Importance::Default;
}

json ToJson(const NotificationChannel& c) {
    return json{{"id", c.Id},
                {"name", c.Name},
                {"description", c.Description},
                {"importance", ImportanceName(c.ChannelImportance)},
                {"canBypassDnd", c.CanBypassDnd},
                {"canShowBadge", c.CanShowBadge},
                {"enableLights", c.EnableLights},
                {"enableVibration", c.EnableVibration}};
}

// An absent key takes the default given here, but a key of the wrong type throws a
// json::exception, which Load catches.
NotificationChannel ChannelFrom(const json& j) {
    NotificationChannel c;
    c.Id = j.value("id", "");
    c.Name = j.value("name", "");
    c.Description = j.value("description", "");
    c.ChannelImportance = ImportanceFrom(j.value("importance", "default"));
    c.CanBypassDnd = j.value("canBypassDnd", false);
    c.CanShowBadge = j.value("canShowBadge", false);
    c.EnableLights = j.value("enableLights", false);
    c.EnableVibration = j.value("enableVibration", false);
    return c;
}

json ToJson(const LocalNotification& n) {
    return json{{"id", n.Id},       {"channel", n.ChannelId},     {"title", n.Title},      {"text", n.Text},
                {"style", n.Style}, {"intentData", n.IntentData}, {"fireTime", n.FireTime}};
}

LocalNotification NotificationFrom(const json& j) {
    LocalNotification n;
    n.Id = j.value("id", 0);
    n.ChannelId = j.value("channel", "");
    n.Title = j.value("title", "");
    n.Text = j.value("text", "");
    n.Style = j.value("style", "");
    n.IntentData = j.value("intentData", "");
    // The default's type is also the type read: a plain 0 would read an int and cut off times
    // beyond 32 bits.
    n.FireTime = j.value("fireTime", int64_t{0});
    return n;
}

}  // namespace

Notifications::Notifications(Engine& engine) : _engine(engine) {
    Load();
    // What came due while the app was not running is on the phone by now.
    DeliverDue();
    if (_nextLaunchIntent) {
        // A tap in an earlier run opens this one, once.
        _openedIntent = std::move(_nextLaunchIntent);
        // A moved-from optional still holds a value, so without the reset Save would store the
        // intent again and the next launch would open from it too.
        _nextLaunchIntent.reset();
        Save();
    }
    // Read last, so the setting wins over a stored intent, which is used up all the same.
    const std::string setting = Settings::GetString("openedByNotification");
    if (!setting.empty()) _openedIntent = setting;
    // The callback captures this, so the timer is tied to the object through _lifetime.
    _engine.RealTimers().Schedule(
        _lifetime, _engine.UnscaledTimeMicros() + kCheckMicros, [this] { DeliverDue(); }, kCheckMicros);
}

int64_t Notifications::DeviceLocalNow() {
    // Division truncates toward zero, so a negative remainder takes off one more: -1500000 gives
    // -1, then -2.
    int64_t micros = Platform::NowUnixMicros();
    // Whole seconds, rounded down for instants before 1970 too.
    int64_t seconds = micros / 1000000 - (micros % 1000000 < 0 ? 1 : 0);
    // With the offset added this is no longer Unix time; a FireTime has to be on the same local
    // scale to compare correctly.
    return seconds + TimeZone::StandardOffsetSeconds();
}

fs::path Notifications::FilePath() const {
    return Platform::DataDir() / FileName;
}

void Notifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    // A known id is overwritten in place, so ids stay unique and the channel keeps its position.
    auto it = std::find_if(_channels.begin(), _channels.end(),
                           [&](const NotificationChannel& c) { return c.Id == channel.Id; });
    if (it != _channels.end()) {
        *it = channel;
    } else {
        _channels.push_back(channel);
    }
    Save();
}

// Notifications already scheduled on the channel stay; DeliverDue drops them when they fall due,
// unless the id has been registered again by then.
void Notifications::DeleteNotificationChannel(const std::string& id) {
    std::erase_if(_channels, [&](const NotificationChannel& c) { return c.Id == id; });
    Save();
}

// Points into _channels, so the result holds only until the list next changes.
const NotificationChannel* Notifications::FindChannel(const std::string& id) const {
    for (const NotificationChannel& c : _channels)
        if (c.Id == id) return &c;
    return nullptr;
}

int Notifications::SendNotification(LocalNotification notification, const std::string& channelId) {
    // Any Id or ChannelId the caller filled in is replaced. The channel need not exist yet, as it
    // is looked up only at delivery.
    notification.Id = _nextId++;
    notification.ChannelId = channelId;
    _scheduled.push_back(std::move(notification));
    // Read back from the list, as the parameter has been moved from.
    const int id = _scheduled.back().Id;
    Save();
    return id;
}

// Channels, the id counter and a waiting launch intent are kept, so ids are not reused after a
// cancel.
void Notifications::CancelAllNotifications() {
    _scheduled.clear();
    _shown.clear();
    Save();
}

void Notifications::DeliverDue() {
    if (_scheduled.empty()) return;
    const int64_t now = DeviceLocalNow();
    bool changed = false;
    // Fire order: by time, then by scheduling order.
    std::stable_sort(
        _scheduled.begin(), _scheduled.end(),
        [](const LocalNotification& a, const LocalNotification& b) { return a.FireTime < b.FireTime; });
    // The list is sorted, so the first entry still in the future ends the pass.
    while (!_scheduled.empty() && _scheduled.front().FireTime <= now) {
        LocalNotification due = std::move(_scheduled.front());
        // Taken out before the channel is checked, so one without a channel is dropped for good
        // and not met again each second.
        _scheduled.erase(_scheduled.begin());
        changed = true;
        if (!FindChannel(due.ChannelId)) {
            Log::Info("Notifications: channel \"" + due.ChannelId + "\" is gone; notification " +
                      std::to_string(due.Id) + " is not shown");
            continue;
        }
        _shown.push_back(std::move(due));
        // Past the limit the earliest shown one goes, and OpenShown can no longer find it.
        if (_shown.size() > kMaxShown) _shown.erase(_shown.begin());
    }
    if (changed) Save();
}

bool Notifications::OpenShown(int id) {
    for (const LocalNotification& n : _shown) {
        if (n.Id != id) continue;
        // Copied before the erase, since n refers into _shown. The erase also invalidates the
        // loop, so the function must return without another step. A second call in the same run
        // replaces the waiting intent.
        _nextLaunchIntent = n.IntentData;
        std::erase_if(_shown, [id](const LocalNotification& s) { return s.Id == id; });
        Save();
        return true;
    }
    return false;
}

void Notifications::Load() {
    const fs::path file = FilePath();
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    // Used both for text that does not parse and for fields of the wrong type.
    auto setAside = [&](const std::string& why) {
        // Keep the unreadable file for a look later; the run starts with nothing scheduled.
        fs::path bad = file;
        bad += ".bad";
        std::error_code renameError;
        fs::rename(file, bad, renameError);
        Log::Warning("Notifications: " + file.string() + " " + why + "; " +
                     (renameError ? "it could not be moved aside" : "moved to " + bad.filename().string()) +
                     "; starting with no notifications");
    };
    if (doc.is_discarded() || !doc.is_object()) {
        setAside("is not a JSON object");
        return;
    }
    // All or nothing: a wrong type anywhere, even in the last list, empties what was read so far,
    // so no half-loaded state is kept.
    try {
        for (const json& c : doc.value("channels", json::array())) _channels.push_back(ChannelFrom(c));
        for (const json& n : doc.value("scheduled", json::array())) _scheduled.push_back(NotificationFrom(n));
        for (const json& n : doc.value("shown", json::array())) _shown.push_back(NotificationFrom(n));
        // Values below 1 become 1. The loop at the end then lifts the counter past the ids in use:
        // a nextId of 3 with a stored id of 7 becomes 8.
        _nextId = std::max(1, doc.value("nextId", 1));
        // A launch intent that is not a string is ignored rather than failing the whole load.
        if (doc.contains("launchIntent") && doc["launchIntent"].is_string())
            _nextLaunchIntent = doc["launchIntent"].get<std::string>();
    } catch (const json::exception& e) {
        _channels.clear();
        _scheduled.clear();
        _shown.clear();
        _nextId = 1;
        _nextLaunchIntent.reset();
        setAside(std::string("has a field of the wrong type (") + e.what() + ")");
        return;
    }
    // Ids stay unique even if the file was edited by hand.
    for (const auto* list : {&_scheduled, &_shown})
        for (const LocalNotification& n : *list) _nextId = std::max(_nextId, n.Id + 1);
}

void Notifications::Save() const {
    json doc = json::object();
    doc["channels"] = json::array();
    for (const NotificationChannel& c : _channels) doc["channels"].push_back(ToJson(c));
    doc["scheduled"] = json::array();
    for (const LocalNotification& n : _scheduled) doc["scheduled"].push_back(ToJson(n));
    doc["shown"] = json::array();
    for (const LocalNotification& n : _shown) doc["shown"].push_back(ToJson(n));
    doc["nextId"] = _nextId;
    if (_nextLaunchIntent) doc["launchIntent"] = *_nextLaunchIntent;

    const fs::path file = FilePath();
    fs::path temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        // Flushed so that a failed write shows in the stream's state before it is tested; the old
        // file has not been touched at that point.
        out.flush();
        if (!out) {
            Log::Error("Notifications: cannot write " + temp.string() + "; " + file.string() +
                       " stays as it was");
            std::error_code ignored;
            fs::remove(temp, ignored);
            return;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        // Logged before the removal, which reuses ec and would overwrite the reason.
        Log::Error("Notifications: cannot replace " + file.string() + ": " + ec.message());
        fs::remove(temp, ec);
    }
}

}  // namespace nk
