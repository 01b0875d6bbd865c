/*
 * Pins the numbers and paths that the memon service and the bottle data give for fixed inputs.
 * Tables of inputs and expected results are walked in loops that print the failing input, while
 * the bottle tiers are read one by one. A changed balance value therefore has to be changed here
 * too.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "collection_support.h"
#include "game/data/IStaticDataService.h"
#include "game/memons/DataTierBottles.h"

namespace nk {
namespace {

using CollectionValues = CollectionTest;

TEST_F(CollectionValues, CombatValuesOfANumberedMemon) {
    struct Case {
        int tier, number;
        CombatMemonData expected;
    } cases[] = {
        {1, 1, {100, 100, 10}},
        {1, 16, {280, 250, 25}},
        {5, 9, {596, 580, 58}},
        {2, 1, {200, 200, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memons->CalculateCombatMemonData(c.tier, c.number), c.expected) << c.tier << " #" << c.number;
}

// Numbers past a tier's picture count start again at 1, not 0: tier 2 has 59 pictures, so 60 gives
// 1. Number 0 is passed through unchanged, and a tier without pictures gives an empty path.
TEST_F(CollectionValues, PicturePathsWrapAroundEachTiersCount) {
    struct Case {
        int number, tier;
        const char* expected;
    } cases[] = {
        {1, 1, "MemonImages/Tier1/1"},       {100, 1, "MemonImages/Tier1/100"},
        {101, 1, "MemonImages/Tier1/1"},     {0, 1, "MemonImages/Tier1/0"},
        {59, 2, "MemonImages/Tier2/59"},     {60, 2, "MemonImages/Tier2/1"},
        {9, 101, "MemonImages/Tier101/9"},   {10, 102, "MemonImages/Tier102/1"},
        {1, 3, ""},  // no pictures for tier 3
    };
    for (const auto& c : cases)
        EXPECT_EQ(memons->GetMemonImageByNumber(c.number, c.tier), c.expected) << c.tier << " #" << c.number;
    EXPECT_EQ(memons->GetBottleImage(2), "BottleImages/2");
    EXPECT_EQ(memons->GetBackgroundOfferImage(TypeExtraMemon::AnimePumpkin2), "BackgroundOfferImage/101");
}

TEST_F(CollectionValues, BottleTiersComeFromTheOtherBalanceRowsInSecondsAndRubies) {
    auto tiers = Resolve<IStaticDataService>()->DataTierBottles();
    ASSERT_NE(tiers, nullptr);
    EXPECT_EQ(tiers->GetDataTierBottle(1), (DataTierBottle{30 * 60, 10, 2, 15 * 60}));
    EXPECT_EQ(tiers->GetDataTierBottle(5), (DataTierBottle{480 * 60, 100, 6, 60 * 60}));
    // Tiers run from 1 to 5, and a tier just outside either end throws instead of being clamped.
    EXPECT_THROW(tiers->GetDataTierBottle(0), std::out_of_range);
    EXPECT_THROW(tiers->GetDataTierBottle(6), std::out_of_range);
    EXPECT_EQ(memons->GetPriceOpenNowBottle(2), 20);
    EXPECT_EQ(memons->GetReduceValueTimeOpenBottle(2), 20 * 60);
}

TEST_F(CollectionValues, TeamSizeByCompletedNights) {
    // The index is the number of completed nights: 4 nights still give 5 places, 5 nights give 6,
    // and 14 or more in this table give 10.
    const int expected[] = {5, 5, 5, 5, 5, 6, 7, 7, 8, 8, 8, 8, 9, 9, 10, 10, 10};
    for (int nights = 0; nights <= 16; ++nights) {
        SetCompletedNights(nights);
        EXPECT_EQ(memons->GetMaxSizeCombatTeam(), expected[nights]) << nights << " nights";
    }
}

TEST_F(CollectionValues, ArenaPlacesOpenByNights) {
    // The index is the place and the value its night count, so place 5 asks for 5 nights and place
    // 9 for 15.
    const int expected[] = {0, 0, 0, 0, 0, 5, 7, 11, 13, 15, 0};
    for (int place = 0; place <= 10; ++place)
        EXPECT_EQ(memons->GetTargetCountNightByNumberPlaceCombat(place), expected[place]) << "place " << place;
    // With 6 nights done the team may hold 7 memons, while place 6 still waits for night 7.
    SetCompletedNights(6);
    EXPECT_EQ(memons->GetMaxSizeCombatTeam(), 7);
    EXPECT_GT(memons->GetTargetCountNightByNumberPlaceCombat(6), 6);
}

}  // namespace
}  // namespace nk
