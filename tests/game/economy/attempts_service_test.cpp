/*
 * Checks how attempts come back with time: one for each 1200 s of network time while the stock is
 * below three, none offline and none at or above the cap. Tests put a stock and a period into the
 * save, let the network answer through Connect, then move time and read the stock, the countdown
 * and the stored period. The order counts, since the service starts on the first answer and judges
 * the saved period then. Table tests build a new game for each row.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/economy/AttemptsService.h"
#include "game/match/GameCoreService.h"
#include "game/match/NightLaunch.h"
#include "game/match/NightRecord.h"
#include "game/match/Survivalist.h"
#include "tests/game/economy/attempts_support.h"

namespace nk {
namespace {

using attempts_test::AttemptsGame;
constexpr int64_t kWait = AttemptsGame::kWait;

class AttemptsService_ : public ::testing::Test, public AttemptsGame {
protected:
    // Zero has two meanings here: the stock is full, or the network time is not known yet.
    int64_t Seconds() const { return attempts->SecondsUntilAttempt().Value(); }
    // Reads the save file back from disk.
    UserData Reloaded() {
        // Load replaces the data in memory, so a value the service changed but did not write would
        // be lost here and fail the test.
        save->Load();
        return save->UserData();
    }
};

TEST_F(AttemptsService_, ANewSaveStartsFullAndALostNightCountsDownTwentyMinutesToTheThirdAgain) {
    Connect();
    EXPECT_TRUE(attempts->IsInitialized());
    EXPECT_EQ(stats->CountAttempt(), 3);
    EXPECT_EQ(Period().StartTimeAccumulation, Now()) << "the first start opens a period";
    // Sets the period's start apart from the loss: if the loss did not restart it, the countdown
    // would later read about 600 s instead of 1200.
    Advance(600);  // ten minutes in the menu before the night is lost
    EXPECT_EQ(Seconds(), 0) << "a full stock has no countdown";

    stats->IncCountAttempt(-1);  // what a lost night spends
    const int64_t lostAt = Now();
    Advance(1);
    EXPECT_EQ(stats->CountAttempt(), 2);
    EXPECT_NEAR(Seconds(), kWait, 1) << "the period restarts when the first attempt leaves a full stock";
    UserData disk = Reloaded();
    EXPECT_EQ(disk.AccumulationAttepmtData.StartTimeAccumulation, lostAt);
    EXPECT_EQ(disk.AccumulationAttepmtData.LastTimeCollectedAttepmt, 0);
    EXPECT_EQ(disk.AccumulationAttepmtData.LastCountAttempts, 2);
    EXPECT_EQ(disk.StatsUserData.CountAttempt, 2);

    // One second has gone since the loss, so this reaches 1198 s, and the next four pass 1200.
    Advance(kWait - 3);
    EXPECT_EQ(stats->CountAttempt(), 2) << "not before 1200 s";
    Advance(4);
    EXPECT_EQ(stats->CountAttempt(), 3);
    EXPECT_EQ(Seconds(), 0) << "the countdown stops at a full stock";
    EXPECT_EQ(Reloaded().StatsUserData.CountAttempt, 3);
}

// The whole road: a survivalist night lost at a full stock, then the countdown in the menu.
TEST_F(AttemptsService_, ALostNightAtAFullStockSpendsOneAndStartsTwentyMinutesThere) {
    app->GetEngine().Local<NightRecord>().OpenInMemory();
    app->Harness().LoadScene("Menu");
    Connect();
    Advance(300);
    stats->IncCountNights();
    NightLaunch::StartSurvivalistNight(app->GetEngine(), 5);
    Frames(2);
    auto core = app->GetContainer().Resolve<GameCoreService>();
    ASSERT_TRUE(core->IsNightRunning());
    Advance(12);
    ASSERT_NE(core->GetMineSurvivalist(), nullptr);
    core->GetMineSurvivalist()->Kill();
    Frames(1);
    ASSERT_FALSE(core->IsNightRunning());
    const int64_t lostAt = Now();
    EXPECT_EQ(stats->CountAttempt(), 2);
    EXPECT_EQ(Period().StartTimeAccumulation, lostAt);
    Advance(1);
    EXPECT_NEAR(Seconds(), kWait, 1);
    Advance(kWait);
    EXPECT_EQ(stats->CountAttempt(), 3);
}

struct SavedPeriod {
    const char* name;
    int count;
    // Relative to the clock's second at connection.
    int64_t startAgo;
    // Seconds from the period's start to the last collection, not a clock time: with a start 3000
    // s ago and 1700 here, 1300 s are waiting, enough for one attempt.
    int64_t lastCollected;
    int expectedCount;
    int64_t expectedSeconds;
};

// A save from an earlier run, the network time known, one tick.
TEST(AttemptsServiceSaved, TheFirstTickGrantsWhatIsDueCappedAtThreeAndDropsTheRest) {
    // 10000 s hold eight whole periods, yet the stock stops at 3; 700 s leave 500 to wait; a stock
    // of 4 is neither raised nor cut back.
    const std::vector<SavedPeriod> cases = {
        // 2500 s at 0: two whole periods; the 100 s beyond them are not carried over.
        {"two periods due", 0, 2500, 0, 2, kWait},
        {"away for hours", 0, 10000, 0, 3, 0},
        {"one due after an earlier collection", 1, 3000, 1700, 2, kWait},
        {"part of a period", 2, 700, 0, 2, kWait - 700},
        {"above the cap", 4, 50000, 0, 4, 0},
        {"at the cap", 3, 50000, 0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AttemptsGame game;
        // Must come before Connect, because the first network answer starts the service on
        // whatever the save then holds.
        game.SetSaved(c.count, AttemptsGame::ConnectTime() - c.startAgo, c.lastCollected, c.count);
        game.Connect();
        game.Advance(1);
        EXPECT_EQ(game.stats->CountAttempt(), c.expectedCount);
        EXPECT_NEAR(game.attempts->SecondsUntilAttempt().Value(), c.expectedSeconds, 1);
        game.save->Load();
        EXPECT_EQ(game.save->UserData().StatsUserData.CountAttempt, c.expectedCount) << "saved";
    }
}

// A saved period that cannot be right never pays a burst nor shows a wait outside 0..20:00: it
// starts again now.
TEST(AttemptsServiceSaved, ABrokenSavedPeriodStartsAgainInsteadOfPayingOrWaitingForNonsense) {
    // Taken at face value, a start 5000 s ahead would show 6200 s of waiting, and a collection at
    // -50000 would count 50100 s, or 41 periods. In the last row the subtraction below gives a
    // start of exactly the largest int64, with no overflow in the test itself.
    const std::vector<SavedPeriod> cases = {
        {"start in the future", 1, -5000, 0, 1, kWait},
        {"collected after now", 1, 100, 99999, 1, kWait},
        {"negative collection", 1, 100, -50000, 1, kWait},
        {"start before the calendar", 1, AttemptsGame::ConnectTime() + 5, 0, 1, kWait},
        {"absurd numbers", 1, AttemptsGame::ConnectTime() - std::numeric_limits<int64_t>::max(),
         std::numeric_limits<int64_t>::min(), 1, kWait},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AttemptsGame game;
        game.SetSaved(c.count, AttemptsGame::ConnectTime() - c.startAgo, c.lastCollected, c.count);
        std::vector<int64_t> shown;
        // Subscribed before Connect so that values published while the period is being repaired
        // are checked too, not just the one left at the end.
        auto sub =
            game.attempts->SecondsUntilAttempt().Subscribe([&](const int64_t& s) { shown.push_back(s); });
        game.Connect();
        game.Advance(3);
        EXPECT_EQ(game.stats->CountAttempt(), c.expectedCount);
        EXPECT_NEAR(game.attempts->SecondsUntilAttempt().Value(), c.expectedSeconds, 3);
        for (int64_t s : shown) {
            EXPECT_GE(s, 0);
            EXPECT_LE(s, kWait);
        }
        EXPECT_NEAR(game.Period().StartTimeAccumulation, game.Now(), 3);
    }
}

TEST_F(AttemptsService_, AClockThatJumpsBackKeepsTheCountdownAndOneThatJumpsAheadPaysAtMostTheCap) {
    SetSaved(0, ConnectTime() - 100, 0, 0);
    Connect();
    Advance(1);
    ASSERT_EQ(stats->CountAttempt(), 0);
    const int64_t before = Seconds();
    ASSERT_NEAR(before, kWait - 100, 2);
    std::vector<int64_t> shown;
    auto sub = attempts->SecondsUntilAttempt().Subscribe([&](const int64_t& s) { shown.push_back(s); });

    // Measured against the new clock alone, the wait would grow by 10800 s; the bounds on the
    // shown values below rule that out.
    ShiftNetworkTime(-3 * 3600);
    Advance(2);
    EXPECT_EQ(stats->CountAttempt(), 0) << "going back pays nothing";
    EXPECT_NEAR(Seconds(), before - 3, 2) << "and the countdown goes on from where it stood";
    for (int64_t s : shown) EXPECT_TRUE(s > 0 && s <= before) << s;
    Advance(static_cast<double>(Seconds()) + 1);
    EXPECT_EQ(stats->CountAttempt(), 1) << "paid when the countdown ends";

    // A day holds 72 periods, while the stock of 1 has room for two attempts.
    ShiftNetworkTime(24 * 3600);
    Advance(2);
    EXPECT_EQ(stats->CountAttempt(), 3) << "a day ahead fills the stock and no more";
    EXPECT_EQ(Seconds(), 0);
}

TEST_F(AttemptsService_, OfflineNothingRegeneratesAndTheCountdownStaysAtZeroUntilTheNetworkAnswers) {
    // 5000 s are four whole periods, so the stock must be full at once when the time arrives.
    SetSaved(0, ConnectTime() - 5000, 0, 0);
    clock->LoadTime();  // the network does not answer
    Advance(10);
    EXPECT_FALSE(attempts->IsInitialized());
    EXPECT_EQ(stats->CountAttempt(), 0);
    EXPECT_EQ(Seconds(), 0);
    EXPECT_EQ(attempts->GetCountAvailableAttempt(), 0);

    Connect();
    Advance(1);
    EXPECT_EQ(stats->CountAttempt(), 3) << "the 5000 s away count once the time is known";
}

// A night lost before the network answers must not stamp the period with the device clock: once
// the network's local time (here 3 h east of UTC) arrives it would read as 3 h of waiting.
TEST(AttemptsServiceZone, ANightLostOfflineStartsItsPeriodWhenTheNetworkTimeArrives) {
    AttemptsGame game(3 * 3600);
    // A full stock from an earlier run, its period long begun.
    game.SetSaved(3, AttemptsGame::ConnectTime() - 90000, 0, 3);
    // Spent before Connect, so there is no network second to stamp the period with. Three hours
    // read as waiting would be nine periods and refill the stock.
    game.stats->IncCountAttempt(-1);
    game.Advance(5);
    game.Connect();
    game.Advance(2);
    EXPECT_EQ(game.stats->CountAttempt(), 2) << "no attempt paid for time the device clock invented";
    EXPECT_NEAR(game.attempts->SecondsUntilAttempt().Value(), AttemptsGame::kWait, 3);
    EXPECT_NEAR(game.Period().StartTimeAccumulation, game.Now(), 3);
}

TEST_F(AttemptsService_, AttemptsFromElsewhereKeepOrRestartThePeriodByTheStockTheyLeave) {
    SetSaved(1, ConnectTime() - 1000, 0, 1);
    Connect();
    Advance(1);
    ASSERT_EQ(stats->CountAttempt(), 1);
    ASSERT_NEAR(Seconds(), 200, 2);

    stats->IncCountAttempt(1);  // a reward: 1 to 2 keeps the running period
    Advance(1);
    EXPECT_NEAR(Seconds(), 199, 2);

    stats->IncCountAttempt(2);  // bought: 4, above the cap
    Advance(kWait + 5);
    EXPECT_EQ(stats->CountAttempt(), 4) << "no regeneration above the cap";
    EXPECT_EQ(Seconds(), 0);

    // Both run before the next tick, and the second one leaves the full stock, so the wait is a
    // fresh 1200 s although the old period began longer ago than that.
    stats->IncCountAttempt(-1);  // 4 to 3: still full
    stats->IncCountAttempt(-1);  // 3 to 2: the period starts now
    Advance(1);
    EXPECT_NEAR(Seconds(), kWait, 1);
}

TEST(AttemptsServiceSaved, CollectingNeverTakesAttemptsAwayNorEatsARunningPeriod) {
    {
        // The block ends this game before the next is built: both set the process-wide wall clock
        // and time zone, and a late destructor would clear those of the other.
        AttemptsGame game;
        game.SetSaved(5, AttemptsGame::ConnectTime() - 8000, 0, 5);
        game.Connect();
        // 8000 s would be six attempts, but the room under the cap is 3 - 5 = -2, which must come
        // out as 0.
        EXPECT_EQ(game.attempts->GetCountAvailableAttempt(), 0) << "never negative above the cap";
        EXPECT_FALSE(game.attempts->IsHasAvailableAttempt());
        game.attempts->CollectAvailableAttempts();
        EXPECT_EQ(game.stats->CountAttempt(), 5);
    }
    AttemptsGame game;
    game.SetSaved(2, AttemptsGame::ConnectTime() - 700, 0, 2);
    game.Connect();
    game.attempts->CollectAvailableAttempts();  // nothing due yet
    game.Advance(1);
    EXPECT_EQ(game.stats->CountAttempt(), 2);
    // 700 of 1200 s are done, so 500 remain; a collection that restarted the period would show
    // 1200.
    EXPECT_NEAR(game.attempts->SecondsUntilAttempt().Value(), AttemptsGame::kWait - 700, 2)
        << "the period's progress is kept";
}

TEST_F(AttemptsService_, ActionsAfterLoadRunOnceWhenTheServiceStartsOrAtOnceAfter) {
    int early = 0, late = 0, orphan = 0;
    attempts->InvokeActionAfterLoaded(Owner::Unowned(), [&] { ++early; });
    {
        // Destroyed at the closing brace, before Connect, and its action must be dropped with it.
        Lifetime gone;
        attempts->InvokeActionAfterLoaded(gone, [&] { ++orphan; });
    }
    Advance(2);
    EXPECT_EQ(early, 0) << "not before the network time";
    Connect();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(orphan, 0) << "its owner is gone";
    attempts->InvokeActionAfterLoaded(Owner::Unowned(), [&] { ++late; });
    EXPECT_EQ(late, 1);
    ShiftNetworkTime(10);  // a second download starts nothing again
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace nk
