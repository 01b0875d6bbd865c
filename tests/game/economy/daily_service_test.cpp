// The daily reward track as the game installs it, on the network clock set by the test: which
// day is ready on which calendar day, what each day grants, the save, the remote table, and the
// clocks and save files that go wrong.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Resources.h"
#include "game/data/CsvTable.h"
#include "game/economy/DailyRewardsServiceData.h"
#include "tests/game/economy/daily_support.h"

namespace nk {
namespace {

constexpr int64_t kDay = DateTime::kSecondsPerDay;

class DailyService : public ::testing::Test, public daily_test::DailyGame {
protected:
    // Each test of this fixture starts with the network time known and day one ready, at 23:59 by
    // the clock.
    DailyService() { Connect(); }

    // Every currency the track can grant, to see what one collection changed.
    struct Wallet {
        int rubies, skipAds, attempts, noki, mara;
        // Compares all five counts, so a reward that also changed a wrong currency fails the
        // check.
        bool operator==(const Wallet&) const = default;
    };
    Wallet Held() const {
        return {stats->CountRubies(), stats->CountSkipAds(), stats->CountAttempt(),
                stats->GetCountBossCards(TypeBoss::Noki), stats->GetCountBossCards(TypeBoss::Mara)};
    }
    static Wallet Minus(Wallet a, Wallet b) {
        return {a.rubies - b.rubies, a.skipAds - b.skipAds, a.attempts - b.attempts, a.noki - b.noki,
                a.mara - b.mara};
    }
};

// Rewards are spaced by calendar day, not by 24 hours: one minute across midnight is enough here,
// and 30 s before it is not.
TEST_F(DailyService, DayOneIsReadyAtOnceAndTheNextDayAtMidnightOfTheNextLocalDay) {
    EXPECT_EQ(daily->GetReadyNumberReward_f(), 1);
    ASSERT_TRUE(daily->CollectCurrentReward(1));  // at 23:59
    EXPECT_EQ(daily->GetReadyNumberReward_f(), -1);
    ShiftNetworkTime(30);  // 23:59:30
    EXPECT_EQ(daily->GetReadyNumberReward_f(), -1) << "still the same calendar day";
    ShiftNetworkTime(30);  // 00:00:00 of the next day
    EXPECT_EQ(daily->GetReadyNumberReward_f(), 2);
    EXPECT_EQ(daily->GetCurrentDailyRewardData()->NumberDay_f, 2);
}

TEST_F(DailyService, TheCalendarDayIsTheLocalOneOfTheDeviceZone) {
    // 23:59 UTC is 01:59 of the next day two hours east: a collection there is on the next day
    ASSERT_TRUE(daily->CollectCurrentReward(1));
    const int64_t utcDay = DateTime::FromUnixSeconds(kServerUnix).TotalDays();
    EXPECT_EQ(Record().LastDayCollected, utcDay);
    // The instant stays the same; just the zone moves, and the local day number goes up by one.
    TimeZone::SetStandardOffsetSeconds(2 * 3600);
    EXPECT_EQ(Today(), utcDay + 1);
    EXPECT_EQ(daily->GetReadyNumberReward_f(), 2);
}

// The next reward is the last collected number plus one, whatever the date: eight days after day
// three was taken, day four is ready.
TEST_F(DailyService, AWeekAwayAfterDayThreeMakesDayFourReadyNotALaterOneNorDayOne) {
    for (int day = 1; day <= 3; ++day) {
        ASSERT_EQ(daily->CollectCurrentReward(1)->NumberDay_f, day);
        ShiftNetworkTime(kDay);
    }
    ShiftNetworkTime(7 * kDay);
    EXPECT_EQ(daily->GetReadyNumberReward_f(), 4);
    EXPECT_EQ(daily->CollectCurrentReward(1)->NumberDay_f, 4);
    EXPECT_EQ(daily->GetReadyNumberReward_f(), -1);
}

// The multiplier passed to the collection and the exact change in each currency it must cause.
struct Grant {
    int multiply;
    int rubies, skipAds, attempts, noki, mara;
};

// The expected numbers are already multiplied: day two gives 3 x 2 = 6 tokens, day four 3 x 3 = 9
// cards and day six 3 x 5 = 15.
TEST_F(DailyService, EachDayGrantsItsCurrencyMultipliedAndTheTrackEndsAfterDaySix) {
    // the shipped track, alternately plain and after an ad
    const Grant days[] = {
        {1, 10, 0, 0, 0, 0}, {3, 0, 6, 0, 0, 0},  {1, 0, 0, 3, 0, 0},
        {3, 0, 0, 0, 9, 0},  {1, 25, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 15},
    };
    // Collects the day numbers the event reports; the comparison with 1 to 6 proves one event per
    // day, in order.
    std::vector<int> raised;
    daily->CollectedDailyReward.Add(Owner::Unowned(),
                                    [&](DailyRewardData d) { raised.push_back(d.NumberDay_f); });
    for (int day = 1; day <= 6; ++day) {
        SCOPED_TRACE(day);
        const Grant& g = days[day - 1];
        const Wallet before = Held();
        const auto collected = daily->CollectCurrentReward(g.multiply);
        ASSERT_TRUE(collected);
        EXPECT_EQ(collected->NumberDay_f, day);
        EXPECT_EQ(Minus(Held(), before), (Wallet{g.rubies, g.skipAds, g.attempts, g.noki, g.mara}));
        EXPECT_EQ(daily->GetLastCollectedReward(), day);
        ShiftNetworkTime(kDay);
    }
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // A year later the finished track must not begin again, and a refused collection must neither
    // pay nor raise the event.
    ShiftNetworkTime(365 * kDay);
    const Wallet before = Held();
    EXPECT_EQ(daily->GetReadyNumberReward_f(), -1) << "finished for good";
    EXPECT_FALSE(daily->GetCurrentDailyRewardData());
    EXPECT_FALSE(daily->CollectCurrentReward(1));
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(raised.size(), 6u);
}

TEST_F(DailyService, ACollectionIsSavedAndReadBackFromTheFile) {
    ASSERT_TRUE(daily->CollectCurrentReward(1));
    const DailyRewardUserData written = Record();
    EXPECT_EQ(written.LastCollectedNumber, 1);
    EXPECT_EQ(written.LastDayCollected, Today());
    Record() = {};  // what is in memory is gone; the file is what counts
    save->Load();
    EXPECT_EQ(Record(), written);
    EXPECT_EQ(daily->GetReadyNumberReward_f(), -1);
    EXPECT_EQ(stats->CountRubies(), save->UserData().StatsUserData.CountRubies);
}

TEST_F(DailyService, AClockThatGoesBackNeverGivesASecondRewardOnACalendarDay) {
    ASSERT_TRUE(daily->CollectCurrentReward(1));
    ShiftNetworkTime(kDay);
    ASSERT_EQ(daily->CollectCurrentReward(1)->NumberDay_f, 2);
    // One day back lands on the day of the first collection and thirty days back before both; in
    // either case the last collection lies in the future, and that must read as nothing ready.
    for (int64_t back : {-kDay, -30 * kDay}) {
        SCOPED_TRACE(back);
        ShiftNetworkTime(back);
        EXPECT_EQ(daily->GetReadyNumberReward_f(), -1);
        EXPECT_FALSE(daily->CollectCurrentReward(1));
        ShiftNetworkTime(-back);  // the clock is right again: still the day of the collection
        EXPECT_EQ(daily->GetReadyNumberReward_f(), -1);
    }
    ShiftNetworkTime(kDay);
    EXPECT_EQ(daily->GetReadyNumberReward_f(), 3) << "the next day, the next reward: none skipped";
}

struct CorruptRecord {
    const char* what;
    int64_t lastCollected;
    int64_t dayOffset;  // LastDayCollected relative to today
    // The day that must be ready, or -1 for none.
    int64_t ready;
};

// A negative number counts as nothing collected, so day one is ready; 9 and INT64_MAX count as a
// finished track, and adding one to the latter would overflow. A stamp 400 days ahead blocks,
// while one a million days back only means that day three is due.
TEST_F(DailyService, ACorruptSavedRecordNeitherRepeatsNorSkipsADay) {
    const CorruptRecord cases[] = {
        {"negative day number", -4, -3, 1},        {"day number past the track", 9, -3, -1},
        {"huge day number", INT64_MAX, -3, -1},    {"stamp in the future", 2, 400, -1},
        {"stamp far in the past", 2, -1000000, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record() = {c.lastCollected, Today() + c.dayOffset};
        EXPECT_EQ(daily->GetReadyNumberReward_f(), c.ready);
        const auto collected = daily->CollectCurrentReward(1);
        EXPECT_EQ(collected.has_value(), c.ready != -1);
        if (collected) {
            EXPECT_EQ(collected->NumberDay_f, c.ready);
            EXPECT_EQ(daily->GetReadyNumberReward_f(), -1) << "one per day";
        }
    }
}

TEST_F(DailyService, AMultiplierBelowOneGrantsNothingAndKeepsTheDay) {
    // With day one worth 10 rubies, -3 would take 30 away. The refusal leaves the day ready, so
    // the second round starts from the same state.
    for (int multiply : {0, -3}) {
        const int rubies = stats->CountRubies();
        EXPECT_FALSE(daily->CollectCurrentReward(multiply));
        EXPECT_EQ(stats->CountRubies(), rubies);
        EXPECT_EQ(daily->GetReadyNumberReward_f(), 1);
    }
}

TEST_F(DailyService, ALookupFillsTheIconOfItsTypeAndAnUnknownDayThrows) {
    // The icon follows the reward type, so days one and five share one, as do days four and six.
    const char* icons[] = {"icon_rubies",     "icon_skip_ads", "icon_attempt",
                           "icon_cards_boss", "icon_rubies",   "icon_cards_boss"};
    ASSERT_EQ(daily->GetCountDays(), 6);
    for (int day = 1; day <= 6; ++day) EXPECT_EQ(daily->GetDailyRewardData(day).Icon, icons[day - 1]) << day;
    EXPECT_EQ(daily->GetDailyRewardData(4).TypeBoss, TypeBoss::Noki);
    // Days count from 1, so 0 and 7 are the nearest numbers outside the track of six.
    EXPECT_THROW(daily->GetDailyRewardData(0), std::out_of_range);
    EXPECT_THROW(daily->GetDailyRewardData(7), std::out_of_range);
}

// ---- the data asset and the balance table ----

StringGrid BalanceWith(const std::vector<std::vector<std::string>>& dayRows) {
    // Starts with the rows that come before the first day, so that dayRows[0] is read as day one.
    StringGrid grid(DailyRewardsServiceData::kFirstBalanceRow);
    for (const auto& row : dayRows) grid.push_back(row);
    return grid;
}

TEST(DailyRewardsData, TheShippedAssetAgreesWithTheBuiltInBalanceTable) {
    auto shipped = DailyRewardsServiceData::Load();
    auto fromTable = DailyRewardsServiceData::Load();
    // Goes into the second object only, which leaves the first with the asset's own values to
    // compare.
    fromTable->SetCloudData(CsvTable::ParseStringGrid(Resources::LoadText("tables/OtherBalance.csv")));
    ASSERT_EQ(shipped->DailyRewardDatas.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto& a = shipped->DailyRewardDatas[i];
        const auto& b = fromTable->DailyRewardDatas[i];
        EXPECT_EQ(a.NumberDay_f, static_cast<int>(i) + 1);
        EXPECT_EQ(a.TypeReward, b.TypeReward);
        EXPECT_EQ(a.Count, b.Count);
        EXPECT_EQ(a.TypeBoss, b.TypeBoss);
    }
}

TEST(DailyRewardsData, RemoteRowsSetTypeCountAndBossAndABrokenRowKeepsItsDay) {
    auto data = DailyRewardsServiceData::Load();
    // Copied before the table is applied, to show later that a day without a row is unchanged.
    const auto day6 = data->DailyRewardDatas[5];
    // A row with an unknown name is dropped whole: day four keeps its count of 3 rather than
    // taking 2, and day five stays on rubies. A trailing carriage return, as in a file with
    // Windows line ends, must not spoil the last cell.
    data->SetCloudData(BalanceWith({
        {"day 1", "CardsBoss", "4", "Mara\r"},
        {"day 2", "Attempts", "7\r"},
        {"day 3", "Rubies", "40", "Mason\r"},  // a boss on a non-card day is ignored
        {"day 4", "cardsboss", "2", "Noki"},   // names are exact
        {"day 5", "CardsBoss", "2", "Nobody"},
        // no row for day 6
    }));
    const auto& d = data->DailyRewardDatas;
    EXPECT_EQ(d[0].TypeReward, TypeDailyReward::CardsBoss);
    EXPECT_EQ(d[0].Count, 4);
    EXPECT_EQ(d[0].TypeBoss, TypeBoss::Mara);
    EXPECT_EQ(d[1].TypeReward, TypeDailyReward::Attempts);
    EXPECT_EQ(d[1].Count, 7);
    EXPECT_EQ(d[2].TypeReward, TypeDailyReward::Rubies);
    EXPECT_EQ(d[2].Count, 40);
    EXPECT_EQ(d[2].TypeBoss, TypeBoss::None);
    EXPECT_EQ(d[3].TypeReward, TypeDailyReward::CardsBoss) << "kept from the asset";
    EXPECT_EQ(d[3].TypeBoss, TypeBoss::Noki);
    EXPECT_EQ(d[3].Count, 3);
    EXPECT_EQ(d[4].TypeReward, TypeDailyReward::Rubies) << "kept from the asset";
    EXPECT_EQ(d[5].Count, day6.Count);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d[static_cast<size_t>(i)].NumberDay_f, i + 1);
}

TEST(DailyRewardsData, ABrokenAssetIsRefusedWithItsName) {
    // In turn: an unknown reward type, a first day numbered 2, an unknown boss and text that is no
    // JSON.
    const char* broken[] = {
        R"({"DailyRewardDatas":[{"NumberDay_f":1,"TypeReward":"Gold","Count":1}],"DailyRewardIcons":[]})",
        R"({"DailyRewardDatas":[{"NumberDay_f":2,"TypeReward":"Rubies","Count":1}],"DailyRewardIcons":[]})",
        R"({"DailyRewardDatas":[{"NumberDay_f":1,"TypeReward":"CardsBoss","Count":1,"TypeBoss":"X"}],
            "DailyRewardIcons":[]})",
        "not json",
    };
    for (const char* text : broken) {
        try {
            DailyRewardsServiceData::FromJson(text, "test.json");
            // Reached only when nothing was thrown; it marks the failure and lets the remaining
            // texts run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            // The message has to name the source, here the second argument of FromJson.
            EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace nk
