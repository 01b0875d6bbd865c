/*
 * Schedules reminders through the service and reads the outcome from the engine's Notifications
 * object: what is pending, what is shown and which channels exist. That object keeps its state in
 * a file, so a second Notifications built on the same engine reads the same store and plays the
 * part of a restarted app. The device clock moves only when a test forwards it; due reminders are
 * then delivered by running the app for over a second, by calling DeliverDue or by building a new
 * Notifications. The last group sets an environment variable before the app starts and checks
 * which reminder the service takes it for.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/sdk/Notifications.h"
#include "game/data/ITranslateService.h"
#include "game/online/ILocalNotificationService.h"
#include "game/online/LocalNotificationService.h"
#include "game/online/notify_support.h"
#include "support/GameApp.h"
#include "support/ScopedEnv.h"

namespace nk {
namespace {
using notify_test::DeviceClock;
using notify_test::kZoneOffset;

// The device's local 2026-12-28 09:00 and 2026-12-28 00:00.
const DateTime kBottleReady = DateTime::FromDate(2026, 12, 28, 9, 0, 0);
// Nine hours before kBottleReady, so the replacement test schedules the earlier time second: the
// last call wins, not the latest hour.
const DateTime kMidnight = DateTime::FromDate(2026, 12, 28);

// Members are built in the order they are declared: the clock is set before the app starts, and
// service and phone are taken from the finished app. Teardown runs the other way, so the app is
// gone before the real clock returns.
class LocalNotifications : public ::testing::Test {
protected:
    DeviceClock clock;  // first: outlives the app
    GameApp app;
    std::shared_ptr<ILocalNotificationService> service = app.Resolve<ILocalNotificationService>();
    // The engine's own instance, where the service's reminders arrive. Further Notifications
    // objects in the tests are separate readers of the same file.
    Notifications& phone = app.GetEngine().Local<Notifications>();

    // The loading scene picks the language before any reminder can be written.
    LocalNotifications() { app.Resolve<ITranslateService>()->FirstStartInitCurrentLanguage(); }

    // Returns the store as raw text, so a check on it does not rest on the parser in
    // Notifications. A file that cannot be opened gives an empty string.
    std::string ReadFile() const {
        std::ifstream in(phone.FilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(LocalNotifications, LaterSchedulingReplacesEveryEarlierReminder) {
    service->CreateNotificationOnTime(kBottleReady, NotificationType::AvailableBottle);
    // A fatal check, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(phone.Scheduled().size(), 1u);
    EXPECT_EQ(phone.Scheduled()[0].IntentData, "AvailableBottle");

    service->CreateNotificationOnTime(kMidnight, NotificationType::SimpleAds);

    ASSERT_EQ(phone.Scheduled().size(), 1u);
    const LocalNotification& pending = phone.Scheduled()[0];
    EXPECT_EQ(pending.IntentData, "SimpleAds");
    EXPECT_EQ(pending.Title, "Brevandor");
    EXPECT_EQ(pending.Text, app.Resolve<ITranslateService>()->GetTranslate(191));
    EXPECT_EQ(pending.Text, "Free rubies are waiting for you!");
    EXPECT_EQ(pending.Style, "bigtext");
    EXPECT_EQ(pending.ChannelId, "id1");
    // Fire times are the device's local clock reading counted in seconds, with the zone offset
    // already in them. That is why other tests compare them with LocalNow and not with UTC.
    EXPECT_EQ(pending.FireTime, kMidnight.UnixSeconds());

    // The phone's store says the same after a restart of the app.
    Notifications afterRestart(app.GetEngine());
    ASSERT_EQ(afterRestart.Scheduled().size(), 1u);
    EXPECT_EQ(afterRestart.Scheduled()[0].IntentData, "SimpleAds");
    EXPECT_EQ(afterRestart.Scheduled()[0].Text, pending.Text);
    EXPECT_EQ(afterRestart.Scheduled()[0].FireTime, pending.FireTime);
}

TEST_F(LocalNotifications, BottleReminderCarriesItsOwnText) {
    service->CreateNotificationOnTime(kBottleReady, NotificationType::AvailableBottle);
    ASSERT_EQ(phone.Scheduled().size(), 1u);
    EXPECT_EQ(phone.Scheduled()[0].Text, "A bottle is ready! Come and meet your new memon.");
    EXPECT_EQ(phone.Scheduled()[0].FireTime, kBottleReady.UnixSeconds());
}

TEST_F(LocalNotifications, ChannelIsRegisteredAtFirstSchedulingAndAgainAfterEveryDeletion) {
    EXPECT_EQ(phone.FindChannel("id1"), nullptr) << "the channel waits for the first reminder";

    service->CreateNotificationOnTime(kBottleReady, NotificationType::AvailableBottle);
    const NotificationChannel* channel = phone.FindChannel("id1");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->Name, "Brevandor");
    EXPECT_EQ(channel->Description, "Brevandor");
    EXPECT_EQ(channel->ChannelImportance, NotificationChannel::Importance::High);
    EXPECT_FALSE(channel->CanBypassDnd);
    EXPECT_FALSE(channel->CanShowBadge);
    EXPECT_FALSE(channel->EnableLights);
    EXPECT_FALSE(channel->EnableVibration);
    EXPECT_EQ(phone.Channels().size(), 1u);

    service->DeleteChanel();
    EXPECT_EQ(phone.FindChannel("id1"), nullptr);

    // The service has to notice that the channel is gone. If it merely remembered having
    // registered one, this reminder would be left without a channel.
    service->CreateNotificationOnTime(kMidnight, NotificationType::SimpleAds);
    EXPECT_NE(phone.FindChannel("id1"), nullptr);
    EXPECT_EQ(phone.Channels().size(), 1u);
}

TEST_F(LocalNotifications, ReminderAfterADelayCountsFromTheDevicesLocalTime) {
    service->CreateNotificationAfter(90, NotificationType::SimpleAds);
    ASSERT_EQ(phone.Scheduled().size(), 1u);
    // The test clock stands still between calls, so exact equality holds: 1798324200 UTC plus
    // 10800 for the zone is 1798335000, and the reminder is due at 1798335090.
    EXPECT_EQ(phone.Scheduled()[0].FireTime, clock.LocalNow() + 90);
    EXPECT_EQ(Notifications::DeviceLocalNow(), notify_test::kUtcNow + kZoneOffset);
}

TEST_F(LocalNotifications, SchedulingNoReminderIsRefusedAndKeepsThePendingOne) {
    service->CreateNotificationOnTime(kBottleReady, NotificationType::AvailableBottle);
    EXPECT_THROW(service->CreateNotificationOnTime(kMidnight, NotificationType::None), std::invalid_argument);
    // A value cast from outside the known reminders must be refused just as None is.
    EXPECT_THROW(service->CreateNotificationOnTime(kMidnight, static_cast<NotificationType>(7)),
                 std::invalid_argument);
    // Holds only if the type is checked before the earlier reminder is cancelled; the other order
    // would lose the bottle reminder when the call throws.
    ASSERT_EQ(phone.Scheduled().size(), 1u);
    EXPECT_EQ(phone.Scheduled()[0].IntentData, "AvailableBottle");
}

TEST_F(LocalNotifications, ReminderIsShownWhenTheDeviceClockReachesIt) {
    const DateTime soon = DateTime::FromUnixSeconds(clock.LocalNow() + 600);
    service->CreateNotificationOnTime(soon, NotificationType::AvailableBottle);

    // One second short of the 600. Advance runs the app for long enough to include a look at the
    // clock, but does not move the device clock itself.
    clock.Forward(599);
    app.Harness().Advance(1.1);
    EXPECT_TRUE(phone.Shown().empty());
    EXPECT_EQ(phone.Scheduled().size(), 1u);

    // The clock now equals the fire time exactly, so a reminder counts as due at its second and
    // not one later.
    clock.Forward(1);
    app.Harness().Advance(1.1);  // the stand-in looks every second
    ASSERT_EQ(phone.Shown().size(), 1u);
    EXPECT_EQ(phone.Shown()[0].IntentData, "AvailableBottle");
    EXPECT_TRUE(phone.Scheduled().empty());
    EXPECT_NE(ReadFile().find("\"shown\""), std::string::npos);

    // The next reminder takes the shown one away too.
    service->CreateNotificationOnTime(kMidnight, NotificationType::SimpleAds);
    EXPECT_TRUE(phone.Shown().empty());
}

TEST_F(LocalNotifications, ReminderWhoseChannelIsGoneIsNeverShown) {
    const DateTime soon = DateTime::FromUnixSeconds(clock.LocalNow() + 60);
    service->CreateNotificationOnTime(soon, NotificationType::SimpleAds);
    service->DeleteChanel();

    clock.Forward(61);
    // Asks for delivery directly instead of waiting for the look made every second.
    phone.DeliverDue();
    EXPECT_TRUE(phone.Shown().empty());
    // The due reminder is dropped, not kept back until a channel exists again.
    EXPECT_TRUE(phone.Scheduled().empty());
}

TEST_F(LocalNotifications, ReminderDueWhileTheAppWasClosedIsShownAndItsTapOpensTheNextRun) {
    const DateTime tonight = DateTime::FromUnixSeconds(clock.LocalNow() + 3600);
    service->CreateNotificationOnTime(tonight, NotificationType::SimpleAds);

    clock.Forward(7200);
    // An hour past the fire time. No frame is run for this object, so building it must itself move
    // the overdue reminder from pending to shown.
    Notifications nextRun(app.GetEngine());
    ASSERT_EQ(nextRun.Shown().size(), 1u);
    EXPECT_FALSE(nextRun.LastNotificationIntent()) << "this run was started from the launcher";

    ASSERT_TRUE(nextRun.OpenShown(nextRun.Shown()[0].Id));
    // An id that is not shown is refused, and the tap made just before it still reaches the next
    // run.
    EXPECT_FALSE(nextRun.OpenShown(12345));
    // The tap travels through the store. Building this run takes it out together with the shown
    // reminder, which is why laterRun finds no intent.
    Notifications openedRun(app.GetEngine());
    EXPECT_EQ(openedRun.LastNotificationIntent(), std::optional<std::string>("SimpleAds"));
    EXPECT_TRUE(openedRun.Shown().empty());
    Notifications laterRun(app.GetEngine());
    EXPECT_FALSE(laterRun.LastNotificationIntent()) << "a tap opens one run only";
}

TEST_F(LocalNotifications, UnreadableStoreIsSetAsideAndTheAppGoesOn) {
    {
        // The text breaks off inside an object, so it is not JSON at all. The block closes the
        // stream, which puts the bytes on disk before the next object reads them.
        std::ofstream out(phone.FilePath(), std::ios::trunc);
        out << "{\"scheduled\": [{\"id\": \"x\"";
    }
    Notifications broken(app.GetEngine());
    EXPECT_TRUE(broken.Scheduled().empty());
    std::filesystem::path bad = phone.FilePath();
    bad += ".bad";
    EXPECT_TRUE(std::filesystem::exists(bad));

    {
        std::ofstream out(phone.FilePath(), std::ios::trunc);
        // Valid JSON this time, but with wrong types: a word as the id and a number where the
        // channels belong. Parsing succeeds, so the fields themselves must be checked.
        out << R"({"scheduled": [{"id": "seven", "fireTime": 1}], "channels": 5})";
    }
    Notifications wrongTypes(app.GetEngine());
    EXPECT_TRUE(wrongTypes.Scheduled().empty());
    EXPECT_TRUE(wrongTypes.Channels().empty());

    // A new reminder writes a good store again.
    wrongTypes.SendNotification(LocalNotification{0, "", "t", "x", "", "SimpleAds", clock.LocalNow() + 60},
                                "id1");
    Notifications reread(app.GetEngine());
    ASSERT_EQ(reread.Scheduled().size(), 1u);
    EXPECT_EQ(reread.Scheduled()[0].IntentData, "SimpleAds");
}

// One start of the app: the value the environment holds and the reminder that must be reported for
// it.
struct PressedCase {
    const char* intent;  // nullptr: not opened from a notification
    NotificationType expected;
};

class NotificationPressed : public ::testing::TestWithParam<PressedCase> {};

TEST_P(NotificationPressed, OnlyTheExactNameOfAReminderCounts) {
    const PressedCase& c = GetParam();
    ScopedEnv opened("NK_OPENED_BY_NOTIFICATION", c.intent);
    GameApp app;
    EXPECT_EQ(app.Resolve<ILocalNotificationService>()->GetNotificationPressed(), c.expected)
        << (c.intent ? c.intent : "(none)");
}

// The near misses each break the match in one way: lower case, a trailing space, a number in place
// of a name. "None" is spelled like an enum value but is not a reminder, so it gives the same
// result as no intent.
INSTANTIATE_TEST_SUITE_P(Intents, NotificationPressed,
                         ::testing::Values(PressedCase{nullptr, NotificationType::None},
                                           PressedCase{"", NotificationType::None},
                                           PressedCase{"AvailableBottle", NotificationType::AvailableBottle},
                                           PressedCase{"SimpleAds", NotificationType::SimpleAds},
                                           PressedCase{"None", NotificationType::None},
                                           PressedCase{"simpleads", NotificationType::None},
                                           PressedCase{"SimpleAds ", NotificationType::None},
                                           PressedCase{"1", NotificationType::None},
                                           PressedCase{"../../etc/passwd", NotificationType::None}));

}  // namespace
}  // namespace nk
