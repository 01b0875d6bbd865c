// The wheel's data asset: what it refuses, what the balance table may change, and that the
// shipped asset agrees with the shipped table.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Resources.h"
#include "game/data/CsvTable.h"
#include "game/economy/WheelFortuneData.h"

namespace nk {
namespace {

// Wraps the sectors in an otherwise complete asset, so a refusal can only come from the sectors.
std::string Asset(const std::string& sectors) {
    return R"({"SectorWheelFortuneDatas": [)" + sectors +
           R"(], "IconRuby": "r", "IconCard": "c", "IconSkipAds": "s", "IconAttempts": "a"})";
}
// Seven valid sectors weigh 0.7 together, so a last one of 0.3 brings the sum to 1. Each of the
// seven ends in a comma, so the text is valid JSON only when last holds an eighth sector.
std::string Sectors(const std::string& last) {
    std::string all;
    for (int i = 0; i < 7; ++i) all += R"({"Type": "Rubies", "Count": 1, "Chance": 0.1},)";
    return all + last;
}

TEST(WheelData, AnAssetThatCannotBeDrawnFromIsRefusedNamingTheFault) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // The bad types weigh 0.3, so the weights cannot be what is refused there. The seven-sector
    // case cuts off the trailing comma, which leaves valid JSON that is one sector short.
    const Case cases[] = {
        {"a weight of 0", Asset(Sectors(R"({"Type": "Rubies", "Count": 1, "Chance": 0})")), "weight"},
        {"a negative weight", Asset(Sectors(R"({"Type": "Rubies", "Count": 1, "Chance": -0.2})")), "weight"},
        {"an unknown type", Asset(Sectors(R"({"Type": "Gems", "Count": 1, "Chance": 0.3})")), "Gems"},
        {"cards of no boss", Asset(Sectors(R"({"Type": "Cards", "Count": 1, "Chance": 0.3})")), "no boss"},
        {"seven sectors", Asset(Sectors("").substr(0, Sectors("").size() - 1)), "7 sectors"},
        {"broken text", "{", "wheel data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            WheelFortuneData::FromJson(c.text, "test.json");
            // Reached only when nothing was thrown. An exception that is not a runtime_error
            // passes the catch and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The file name must be in the message too, so that a broken asset can be found from
            // the log.
            EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
        }
    }
}

TEST(WheelData, TheBalanceTableSetsTypesCountsAndBossesButNeverTheWeights) {
    auto data = WheelFortuneData::Load();
    // A copy, not a reference: the table is applied to the same vector below.
    const auto before = data->SectorWheelFortuneDatas;
    // Rows 38 to 45 belong to sectors 0 to 7, with type, count and boss in the first three
    // columns; the rows before them stay empty.
    StringGrid grid(46);
    // The trailing carriage return, as left by Windows line ends, must not stop the boss from
    // being recognised.
    grid[38] = {"Cards", "9", "Ven\r"};
    grid[39] = {"Attempts", "4"};
    grid[40] = {"Gems", "4"};        // an unknown type keeps the sector
    grid[41] = {"Rubies", "many"};   // so does a count that is no number
    grid[42] = {"Cards", "2", "Nobody"};
    grid[43] = {"Cards", "2"};       // cards of no boss
    // rows 44 and 45 are missing
    data->SetCloudData(grid);
    const auto& s = data->SectorWheelFortuneDatas;
    EXPECT_EQ(s[0].Type, SectorWheelFortuneType::Cards);
    EXPECT_EQ(s[0].Count, 9);
    EXPECT_EQ(s[0].TypeBoss, TypeBoss::Ven);
    EXPECT_EQ(s[1].Type, SectorWheelFortuneType::Attempts);
    EXPECT_EQ(s[1].Count, 4);
    // Sectors 2 to 7 are rows 40 to 45. A bad row must leave the whole sector alone: row 41 names
    // a valid type, yet the type is not taken without its count.
    for (size_t i = 2; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].Type, before[i].Type);
        EXPECT_EQ(s[i].Count, before[i].Count);
        EXPECT_EQ(s[i].TypeBoss, before[i].TypeBoss);
    }
    for (size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(s[i].Chance, before[i].Chance) << i;
}

TEST(WheelData, TheShippedAssetAgreesWithTheShippedTable) {
    auto data = WheelFortuneData::Load();
    const StringGrid table = CsvTable::ParseStringGrid(Resources::LoadText("tables/OtherBalance.csv"));
    // Row 45, the last sector's, needs at least 46 rows.
    ASSERT_GE(table.size(), 46u);
    float sum = 0;
    for (int i = 0; i < WheelFortuneData::kCountSectors; ++i) {
        SCOPED_TRACE(i);
        const auto& row = table[static_cast<size_t>(WheelFortuneData::kFirstBalanceRow + i)];
        ASSERT_GE(row.size(), 4u);
        const auto& sector = data->GetSectorData(i);
        EXPECT_EQ(Name(sector.Type), row[0]);
        EXPECT_EQ(std::to_string(sector.Count), row[1]);
        // The weight in the fourth column is never applied from the table, so only this comparison
        // keeps the two files in step.
        EXPECT_FLOAT_EQ(sector.Chance, std::stof(row[3]));
        sum += sector.Chance;
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    // Eight sectors are numbered 0 to 7, so 8 is the first index out of range.
    EXPECT_THROW(data->GetSectorData(8), std::out_of_range);
}

}  // namespace
}  // namespace nk
