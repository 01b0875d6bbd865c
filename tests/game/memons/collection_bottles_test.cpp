/*
 * Checks a bottle's life: how long a new one waits, how it opens by time, after a reduction or for
 * rubies, and which memon comes out. The fixture tests make bottles by merging or with
 * TestCreateOnlyBottle, move the clock, and then compare the service's answers with the stored
 * data. The remaining wait is counted from TimeCreated, so a shortened first wait appears as a
 * creation time in the past. The last test needs no fixture and checks only how a wait is written
 * as text.
 */
#include <gtest/gtest.h>

#include "collection_support.h"
#include "game/memons/BottleWaitingText.h"

namespace nk {
namespace {

using CollectionBottles = CollectionTest;

TEST_F(CollectionBottles, TheFirstBottleEverWaitsHalfItsTierThenBottlesWaitInFull) {
    EXPECT_EQ(memons->GetTimeWaitingOpenBottle(1), kWaitTier1 / 2);
    BottleData first = MergeTwoMemons();
    EXPECT_EQ(first.NumberTier, 1);
    EXPECT_EQ(first.CombatMemonData, (CombatMemonData{170, 160, 16}));
    // The half wait comes from back-dating: with a 30 minute tier, a bottle marked as made 15
    // minutes ago has 15 left. The service already answers the full wait below, so only this
    // timestamp keeps the first bottle's advantage.
    EXPECT_EQ(first.TimeCreated, ClockNow() - kWaitTier1 / 2);
    EXPECT_TRUE(memons->ShownTutorial());
    EXPECT_EQ(memons->GetTimeWaitingOpenBottle(1), kWaitTier1);
    EXPECT_EQ(memons->LastWaitingTime(first), kWaitTier1 / 2);

    BottleData second = MergeTwoMemons();
    EXPECT_EQ(second.TimeCreated, ClockNow());
    EXPECT_EQ(memons->LastWaitingTime(second), kWaitTier1);
}

TEST_F(CollectionBottles, ABottleIsReadyOnlyStrictlyAfterItsWait) {
    BottleData bottle = MergeTwoMemons();
    // This is the first bottle, so half the tier's wait brings it to exactly 0 left. Zero is still
    // too early; one more second gives -1 and it opens.
    AdvanceClock(kWaitTier1 / 2);
    EXPECT_EQ(memons->LastWaitingTime(bottle), 0);
    EXPECT_FALSE(memons->IsReadyOpenBottle(bottle));
    EXPECT_FALSE(memons->TryOpenBottle(bottle));
    // A refused opening must leave the bottle in the list and the first-opened flag unset.
    EXPECT_EQ(memons->GetHasBottles().size(), 1u);
    EXPECT_FALSE(memons->IsFirstBottleOpened());

    AdvanceClock(1);
    EXPECT_EQ(memons->LastWaitingTime(bottle), -1);
    EXPECT_TRUE(memons->TryOpenBottle(bottle));
    EXPECT_TRUE(memons->GetHasBottles().empty());
    EXPECT_TRUE(memons->IsFirstBottleOpened());
    const auto owned = memons->GetHasMemoms();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0].Number, 16);
    EXPECT_EQ(owned[0].GetCombatMemonData(), (CombatMemonData{170, 160, 16}));  // the bottle's values
    EXPECT_EQ(owned[0].TimeCreated, ClockNow());
}

TEST_F(CollectionBottles, AReductionLongerThanTheRestLeavesTheBottleReadyAtOnce) {
    // Uses up the halved first wait, so that the next bottle has the full one.
    MergeTwoMemons();
    BottleData bottle = MergeTwoMemons();  // waits the full 30 minutes
    AdvanceClock(kWaitTier1 - 60);
    ASSERT_EQ(memons->LastWaitingTime(bottle), 60);
    EXPECT_TRUE(memons->ReduceWaitingTimeOpen(bottle));
    // The caller's copy predates the reduction; the stored record answers.
    EXPECT_EQ(memons->LastWaitingTime(bottle), 60 - kReduceTier1);
    // Read from the stored list, where the new bottle is last, because the local copy was taken
    // before the flag was set.
    EXPECT_TRUE(memons->GetHasBottles().back().AlreadyReduceTimeAds);
    EXPECT_TRUE(memons->TryOpenBottle(bottle));
}

TEST_F(CollectionBottles, FreshSaveBottlesOpenIntoTheNextNumbersOfTheirTier) {
    for (int i = 0; i < 3; ++i) memons->TestCreateOnlyBottle();
    // One second past the full wait, since a bottle at exactly 0 does not open.
    AdvanceClock(kWaitTier1 + 1);
    std::vector<int> numbers;
    for (const BottleData& bottle : memons->GetHasBottles()) {
        ASSERT_TRUE(memons->TryOpenBottle(bottle));
        numbers.push_back(memons->GetHasMemoms().back().Number);
    }
    EXPECT_EQ(numbers, (std::vector<int>{16, 17, 18}));
    // A bottle without values opens into the numbered memon's own values.
    EXPECT_EQ(memons->GetHasMemoms()[0].GetCombatMemonData(), memons->CalculateCombatMemonData(1, 16));

    // The first tier-2 bottle opens into tier-2 memon 1.
    BottleData a = MergeTwoMemons();
    BottleData b = MergeTwoMemons();
    ASSERT_TRUE(memons->CreateBottleMerge(a, b));
    BottleData tier2 = memons->GetHasBottles().back();
    EXPECT_EQ(tier2.NumberTier, 2);
    // Three times the 170, 160 and 16 of one merged tier-1 bottle.
    EXPECT_EQ(tier2.CombatMemonData, (CombatMemonData{510, 480, 48}));
    AdvanceClock(kWaitTier2 + 1);
    ASSERT_TRUE(memons->TryOpenBottle(tier2));
    const MemonData opened = memons->GetHasMemoms().back();
    EXPECT_EQ(opened.NumberTier, 2);
    EXPECT_EQ(opened.Number, 1);
    // One entry per tier: tier 1 stands at 18 after 16, 17 and 18, tier 2 at 1. Bottles a and b
    // were merged without being opened, so they used up no number.
    EXPECT_EQ(Stored().LastNumberMemoms, (std::vector<int>{18, 1, 0, 0, 0}));
}

TEST_F(CollectionBottles, TheFirstBottleMergedFromBottlesIsBackDatedByTheLowerTiersHalfWait) {
    memons->TestCreateOnlyBottle();
    memons->TestCreateOnlyBottle();
    auto bottles = memons->GetHasBottles();
    // Bottles from TestCreateOnlyBottle do not count as the first, which leaves that role to the
    // merge below.
    ASSERT_FALSE(Stored().FirstBottleCreated);
    ASSERT_TRUE(memons->CreateBottleMerge(bottles[0], bottles[1]));
    const BottleData merged = memons->GetHasBottles().back();
    EXPECT_EQ(merged.NumberTier, 2);
    // The result is tier 2, yet the time taken off is half of tier 1's wait, 15 minutes.
    EXPECT_EQ(merged.TimeCreated, ClockNow() - kWaitTier1 / 2);
    EXPECT_EQ(merged.CombatMemonData, (CombatMemonData{0, 0, 0}));
}

TEST_F(CollectionBottles, OpenNowChargesThePriceWhateverTheTime) {
    BottleData bottle = MergeTwoMemons();
    // Exactly the price, so a balance of 0 afterwards shows that it was charged in full. The clock
    // has not moved, so the bottle is still waiting.
    stats->IncCountRubies(kPriceTier1);
    EXPECT_TRUE(memons->NowOpenBottle(bottle));
    EXPECT_EQ(stats->CountRubies(), 0);
    EXPECT_TRUE(memons->GetHasBottles().empty());
    EXPECT_TRUE(memons->IsFirstBottleOpened());
    EXPECT_EQ(memons->GetHasMemoms().back().Number, 16);
}

TEST_F(CollectionBottles, TheFirstReadyBottleGivesTheNotificationTime) {
    EXPECT_FALSE(memons->HasBottles());
    EXPECT_FALSE(memons->GetTimeFirstBottle().has_value());
    MergeTwoMemons();  // ready in 15 minutes
    AdvanceClock(10 * 60);
    MergeTwoMemons();  // ready in 30
    ASSERT_TRUE(memons->HasBottles());
    auto first = memons->GetTimeFirstBottle();
    ASSERT_TRUE(first.has_value());
    // The first bottle is ready 15 minutes after its merge and 10 have passed, so 5 remain; the
    // second needs 30 from now.
    EXPECT_EQ(first->TotalSeconds(), ClockNow() + 5 * 60);
}

TEST(BottleWaitingText, KeepsEveryWholeHourAndShowsAnEndedWaitAsZero) {
    struct Case {
        int64_t seconds;
        const char* expected;
    } cases[] = {
        {0, "00:00:00"},        {59, "00:00:59"},        {15 * 60, "00:15:00"},
        {8 * 3600 + 1, "08:00:01"}, {27 * 3600 + 5 * 60 + 9, "27:05:09"}, {100 * 3600, "100:00:00"},
        {-1, "00:00:00"},       {-90000, "00:00:00"},
    };
    // Hours do not roll over into days: 27 hours, 5 minutes and 9 seconds stay 27:05:09, and 100
    // hours take three digits. Negative waits, such as the -1 of a ready bottle, show zeros.
    for (const auto& c : cases) EXPECT_EQ(BottleWaitingText(c.seconds), c.expected) << c.seconds;
}

}  // namespace
}  // namespace nk
