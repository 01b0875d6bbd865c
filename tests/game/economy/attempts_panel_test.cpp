/*
 * Drives the attempts panel with a simulated clock and checks which of its two texts is shown and
 * what it says. Place creates the panel once a test has set up its saved or connected state;
 * changes to the stats and advances of time then reach the panel, and the small readers report its
 * texts. While attempts are missing and the clock is connected, count and time alternate; with a
 * full stock or offline, only the count shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/economy/AttemptsPanel.h"
#include "game/ui/IUIFactoryService.h"
#include "tests/game/economy/attempts_support.h"

namespace nk {
namespace {

// The panel on its own under a test canvas, made through the UI factory as the menu will.
class AttemptsPanelTest : public ::testing::Test, public attempts_test::AttemptsGame {
protected:
    // Sets up the canvas before Place asks the factory for a panel.
    AttemptsPanelTest() { LoadUIRoot(); }
    AttemptsPanel& Place() {
        auto* panel =
            app->Resolve<IUIFactoryService>()->CreateElementUI<AttemptsPanel>(AttemptsPanel::TemplatePath);
        // Runs one frame so the panel can start before a test reads its texts.
        Frames(1);
        _panel = panel;
        return *panel;
    }
    bool CountShown() const { return _panel->CountAttemptText()->gameObject().ActiveSelf(); }
    bool TimeShown() const { return _panel->TimeAttemptAccumulationText()->gameObject().ActiveSelf(); }
    std::string Count() const { return _panel->CountAttemptText()->GetText(); }
    std::string Time() const { return _panel->TimeAttemptAccumulationText()->GetText(); }

    Ref<AttemptsPanel> _panel;
};

TEST_F(AttemptsPanelTest, WhileAttemptsRegenerateItShowsTheCountAndTheTimeToTheNextInTurnEveryThreeSeconds) {
    Connect();
    Place();
    EXPECT_EQ(Count(), "3");
    EXPECT_TRUE(CountShown());
    EXPECT_FALSE(TimeShown());

    stats->IncCountAttempt(-1);
    EXPECT_EQ(Count(), "2") << "the count follows at once";
    Advance(1);
    // Either reading is accepted, as the countdown may or may not have ticked within that first
    // second.
    EXPECT_TRUE(Time() == "+1 20:00" || Time() == "+1 19:59") << Time();
    EXPECT_TRUE(CountShown()) << "the first turn comes 3 s after the countdown starts";
    Advance(3);
    EXPECT_FALSE(CountShown());
    EXPECT_TRUE(TimeShown());
    Advance(3);
    EXPECT_TRUE(CountShown());
    EXPECT_FALSE(TimeShown());
    Advance(3);
    EXPECT_TRUE(TimeShown());
    EXPECT_EQ(Time().rfind("+1 19:5", 0), 0u) << "the time goes on counting down: " << Time();

    // One full wait restores the single missing attempt, from 2 to 3.
    Advance(AttemptsGame::kWait);
    EXPECT_EQ(Count(), "3");
    EXPECT_TRUE(CountShown()) << "a full stock shows only the count";
    EXPECT_FALSE(TimeShown());
    Advance(7);
    EXPECT_TRUE(CountShown());
    EXPECT_FALSE(TimeShown());

    // A later countdown alternates again, the time first.
    stats->IncCountAttempt(-1);
    Advance(1);
    EXPECT_TRUE(CountShown());
    Advance(3);
    EXPECT_TRUE(TimeShown());
}

TEST_F(AttemptsPanelTest, OfflineItShowsOnlyTheCountAndGoesQuietlyWhenDestroyed) {
    SetSaved(1, ConnectTime() - 100, 0, 1);
    Place();
    EXPECT_EQ(Count(), "1");
    Advance(10);
    EXPECT_TRUE(CountShown());
    EXPECT_FALSE(TimeShown());
    stats->IncCountAttempt(5);
    EXPECT_EQ(Count(), "6");

    Destroy(&_panel->gameObject());
    Frames(1);
    // The reference turns false once its object is destroyed, so the checks after this run without
    // a panel.
    ASSERT_FALSE(_panel);
    Connect();
    // Takes the count from 6 to 1, below the full 3, so a countdown has a reason to start.
    stats->IncCountAttempt(-5);
    Advance(5);  // the countdown starts with no panel left to show it
    EXPECT_GT(attempts->SecondsUntilAttempt().Value(), 0);
}

TEST(AttemptsPanelFormat, TheTimeReadsPlusOneAndMinutesAndSeconds) {
    EXPECT_EQ(AttemptsPanel::FormatTime(1200), "+1 20:00");
    EXPECT_EQ(AttemptsPanel::FormatTime(61), "+1 01:01");
    EXPECT_EQ(AttemptsPanel::FormatTime(5), "+1 00:05");
    // A time already past is shown as zero, not as a negative value.
    EXPECT_EQ(AttemptsPanel::FormatTime(-3), "+1 00:00");
}

}  // namespace
}  // namespace nk
