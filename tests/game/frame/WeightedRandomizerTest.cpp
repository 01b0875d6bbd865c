/*
 * Checks how a set of weighted values turns a draw from 0 to 1 into one of its entries. Entries
 * are ordered by weight, smallest first, and each holds the running sum up to itself; the first
 * entry whose sum is not below the draw wins, or the last one if none is. The Picker tests set the
 * draw by hand through a provider shared with the picker, while the final test leaves the provider
 * unset and seeds the engine's random source. Several tests draw straight after changing weights,
 * so GetNext has to bring the sums up to date itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "game/frame/WeightedRandomizer.h"

namespace nk {
namespace {

// Hands out the draws it is given.
class FixedDraws final : public IRandomizationProvider {
public:
    double next = 0;
    double NextRandomValue() override { return next; }
};

class Picker : public ::testing::Test {
protected:
    Picker() { picker.SetProvider(draws); }
    std::string Draw(double value) {
        draws->next = value;
        return picker.GetNext();
    }
    std::shared_ptr<FixedDraws> draws = std::make_shared<FixedDraws>();
    WeightedRandomizer<std::string> picker;
};

TEST_F(Picker, SmallestWeightsSitFirstAndDrawsFallInTheirRanges) {
    picker.AddOrUpdateWeight("A", 0.5f);
    picker.AddOrUpdateWeight("B", 0.3f);
    picker.AddOrUpdateWeight("C", 0.2f);
    picker.CalculateAdjustedWeights();
    const auto& stored = picker.Weights();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].Value, "C");
    EXPECT_EQ(stored[1].Value, "B");
    EXPECT_EQ(stored[2].Value, "A");
    EXPECT_FLOAT_EQ(stored[0].AdjustedWeight, 0.2f);
    EXPECT_FLOAT_EQ(stored[1].AdjustedWeight, 0.5f);
    EXPECT_FLOAT_EQ(stored[2].AdjustedWeight, 1.0f);

    // The running sums are 0.2, 0.5 and 1.0. A draw on a bound belongs to the lower range, so 0.5
    // still gives B, while 0.9 lies above it and gives A.
    const std::pair<double, const char*> cases[] = {{0.0, "C"}, {0.1, "C"}, {0.2, "C"}, {0.3, "B"},
                                                    {0.5, "B"}, {0.9, "A"}, {1.0, "A"}};
    for (const auto& [draw, expected] : cases) EXPECT_EQ(Draw(draw), expected) << draw;
}

TEST_F(Picker, ADrawAboveEveryCumulativeWeightPicksTheLastEntry) {
    // Eight wheel sectors whose single-precision sum falls just short of 1.
    const float weights[] = {0.32f, 0.29f, 0.19f, 0.01f, 0.14f, 0.02f, 0.02f, 0.01f};
    float sum = 0;
    for (int i = 0; i < 8; ++i) {
        picker.AddOrUpdateWeight(std::to_string(i), weights[i]);
        sum += weights[i];
    }
    picker.CalculateAdjustedWeights();
    const float last = picker.Weights().back().AdjustedWeight;
    ASSERT_LT(last, 1.0f) << "the fixture needs a sum below 1, got " << sum;
    // Sector "0" has the largest weight, 0.32, so it sorts last and receives draws above the final
    // sum.
    EXPECT_EQ(Draw(1.0), "0");
    // The smallest double above the last sum, to test right at the edge.
    EXPECT_EQ(Draw(std::nextafter(static_cast<double>(last), 2.0)), "0");

    picker.ClearWeights();
    picker.AddOrUpdateWeight("x", 0.25f);
    picker.AddOrUpdateWeight("y", 0.5f);
    EXPECT_EQ(Draw(0.9), "y");  // chances that add up to 0.75
}

// Sorting must be stable: "first" covers draws up to 0.5 and "second" the rest, and swapping them
// would swap both results.
TEST_F(Picker, EqualWeightsKeepTheOrderOfAdding) {
    picker.AddOrUpdateWeight("first", 0.5f);
    picker.AddOrUpdateWeight("second", 0.5f);
    EXPECT_EQ(Draw(0.25), "first");
    EXPECT_EQ(Draw(0.75), "second");
}

TEST_F(Picker, UpdatingAWeightKeepsOneEntryAndTheNextDrawUsesIt) {
    picker.AddOrUpdateWeight("A", 0.9f);
    picker.AddOrUpdateWeight("B", 0.1f);
    EXPECT_EQ(Draw(0.5), "A");
    picker.AddOrUpdateWeight("A", 0.2f);
    picker.AddOrUpdateWeight("B", 0.8f);
    EXPECT_EQ(picker.Weights().size(), 2u);
    EXPECT_EQ(Draw(0.5), "B");
    picker.RemoveWeight("B");
    // Only A is left, with a sum of 0.2. The draw of 0.5 lies above it and falls back to the last
    // entry, which is A.
    EXPECT_EQ(Draw(0.5), "A");
}

TEST_F(Picker, RefusesAZeroWeightAndAnEmptyDraw) {
    try {
        picker.AddOrUpdateWeight("A", 0.0f);
        FAIL() << "a zero weight was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "weighted value cannot have a 0% chance.");
    }
    // The refusal comes before anything is stored, so the set is still empty and a draw has
    // nothing to pick from.
    EXPECT_TRUE(picker.Weights().empty());
    EXPECT_THROW(picker.GetNext(), std::logic_error);
    picker.AddOrUpdateWeight("A", 1.0f);
    picker.RemoveWeight("A");
    EXPECT_THROW(picker.GetNext(), std::logic_error);
}

TEST(PickerProvider, DrawsFromTheSeededEngineSourceWhenNoneIsSet) {
    auto run = [] {
        // Reseeding inside the lambda starts both runs from the same state, so equal results show
        // that the draws come from this source.
        Random::InitState(42);
        WeightedRandomizer<int> picker;
        for (int sector = 0; sector < 8; ++sector) picker.AddOrUpdateWeight(sector, 0.125f);
        std::vector<int> drawn;
        for (int i = 0; i < 50; ++i) drawn.push_back(picker.GetNext());
        EXPECT_NE(picker.Provider(), nullptr);
        return drawn;
    };
    auto first = run();
    EXPECT_EQ(first, run());
    // Guards against a source that returns one value forever, which would also pass the comparison
    // of the two runs.
    EXPECT_NE(std::count(first.begin(), first.end(), first[0]), 50);
}

}  // namespace
}  // namespace nk
