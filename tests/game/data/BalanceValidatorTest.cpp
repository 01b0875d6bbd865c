/*
 * The validator is run on the built-in balance tables, first as they are and then with single
 * cells spoiled. SetCell rewrites one cell of a table's text, Validate or ValidateReplacement
 * produces a report, and Names searches that report for the expected address. Tables are also
 * checked against each other, since a last level in the price table decides how far other tables
 * must reach. Rows and columns count from 0, heading rows included.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/BalanceTableValidator.h"
#include "game/data/CsvTable.h"
#include "game/data/TextAssetsStaticData.h"

namespace nk {
namespace {

// Loads the tables afresh at each call, so a spoiled cell does not carry over into the next case.
BalanceTableTexts Shipped() {
    return BalanceTableTexts::FromStaticData(*TextAssetsStaticData::LoadBuiltIn());
}

// Takes the text apart, sets one cell and joins it again. The row must exist, or at() throws; a
// short row is filled up with empty cells as far as the column. Nothing is quoted on the way out,
// so a value with a comma would become two cells.
std::string SetCell(const std::string& text, int row, int column, const std::string& value) {
    auto grid = CsvTable::ParseStringGrid(text);
    auto& cells = grid.at(static_cast<size_t>(row));
    if (static_cast<int>(cells.size()) <= column) cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)] = value;
    std::string out;
    for (size_t r = 0; r < grid.size(); ++r) {
        // Line breaks go between rows, with none after the last, so no extra empty row appears.
        if (r) out += '\n';
        for (size_t c = 0; c < grid[r].size(); ++c) out += (c ? "," : "") + grid[r][c];
    }
    return out;
}

// Looks through the report as one text, so a part may be just the address or also the reason
// behind it.
bool Names(const BalanceValidationReport& report, const std::string& part) {
    return report.ToString().find(part) != std::string::npos;
}

TEST(BalanceValidator, ShippedTablesPass) {
    auto report = BalanceTableValidator::Validate(Shipped());
    EXPECT_TRUE(report.IsValid()) << report.ToString();
}

TEST(BalanceValidator, OneBrokenCellIsNamed) {
    struct Case {
        BalanceTable table;
        int row, column;
        std::string value;
        std::string address;
    };
    // Price rows come in pairs, coins then energy, with level n in column n + 3: row 7, column 13
    // is the turret's energy at level 10. The address can differ from the edited cell. The boss
    // case fills column 22, and the report then names column 23, the next one that is needed.
    // Others are well formed but wrong in meaning: "1 11" asks for a door level beyond the last,
    // "1-12" lists a boss type that does not exist, and talent 1 already has a price in another
    // row.
    const Case cases[] = {
        {BalanceTable::BuildingPrices, 6, 5, "abc",
         "building prices table, row 6, column 5: cell \"abc\" is not a number"},
        {BalanceTable::BuildingPrices, 7, 13, "",
         "building prices table, row 7, column 13"},  // turret energy, level 10
        {BalanceTable::BuildingPrices, 2, 3, "0",
         "building prices table, row 2, column 3: the last level of Door"},
        {BalanceTable::BuildingUpgrade, 4, 12, "1e12", "building upgrade values table, row 4, column 12"},
        {BalanceTable::BossData, 4, 22, "1500", "boss levels table, row 4, column 23: no such column"},
        {BalanceTable::BossData, 2, 7, "x", "boss levels table, row 2, column 7"},
        {BalanceTable::ConditionsBuilding, 2, 6, "9 1", "building conditions table, row 2, column 6"},
        {BalanceTable::ConditionsBuilding, 4, 5, "1", "building conditions table, row 4, column 5"},
        {BalanceTable::ConditionsBuilding, 3, 6, "1 11", "building conditions table, row 3, column 6"},
        {BalanceTable::BalanceNight, 7, 4, "ten",
         "nights table, row 7, column 4: cell \"ten\" is not an integer"},
        {BalanceTable::BalanceNight, 9, 7, "1-12", "nights table, row 9, column 7: 12 is not a boss type"},
        {BalanceTable::BalanceNight, 4, 3, "0",
         "nights table, row 4, column 3: a night lasts at least one minute"},
        {BalanceTable::BalanceNight, 2, 9, "1.5", "nights table, row 2, column 9"},
        {BalanceTable::OtherBalance, 9, 4, "", "other balance table, row 9, column 4"},
        {BalanceTable::OtherBalance, 17, 3, "2 ads", "other balance table, row 17, column 3"},
        {BalanceTable::OtherBalance, 38, 0, "Gems",
         "other balance table, row 38, column 0: \"Gems\" is not a wheel"},
        {BalanceTable::OtherBalance, 39, 2, "Nobody", "other balance table, row 39, column 2"},
        {BalanceTable::OtherBalance, 52, 3, "", "other balance table, row 52, column 3"},
        {BalanceTable::OtherBalance, 60, 0, "1",
         "other balance table, row 60, column 0: talent 1 is priced twice"},
        {BalanceTable::OtherBalance, 76, 3, "lots", "other balance table, row 76, column 3"},
    };
    for (const auto& c : cases) {
        auto texts = Shipped();
        // Of gives access to the text in place, so this case differs from the shipped tables in
        // one cell.
        texts.Of(c.table) = SetCell(texts.Of(c.table), c.row, c.column, c.value);
        auto report = BalanceTableValidator::Validate(texts);
        // The validity flag and the message are checked apart: a report could name the cell and
        // still count as valid.
        EXPECT_FALSE(report.IsValid()) << c.address;
        EXPECT_TRUE(Names(report, c.address)) << "wanted: " << c.address << "\ngot:\n" << report.ToString();
    }
}

TEST(BalanceValidator, AHugeLastLevelIsOneLineNotOnePerLevel) {
    auto texts = Shipped();
    // Column 3 holds the last level, which sets how many levels are checked. Walking all 200000
    // would give a failure for nearly every one of them, so the number itself has to be refused
    // first.
    texts.BuildingPrices = SetCell(texts.BuildingPrices, 2, 3, "200000");  // the door
    auto report = BalanceTableValidator::Validate(texts);
    EXPECT_FALSE(report.IsValid());
    EXPECT_TRUE(Names(report, "building prices table, row 2, column 3: the last level 200000 of Door"))
        << report.ToString().substr(0, 2000);
    // Leaves room for a few related failures, but not for one per level.
    EXPECT_LT(report.Failures.size(), 5u);
}

TEST(BalanceValidator, AnErrorPageInsteadOfATableIsRefused) {
    // Plain text can always be split at commas and line breaks, so this page parses as a small
    // table. It has to be refused for what its cells hold.
    const std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><title>Error 404 (Not Found)</title></head>\n"
        "<body><p>The requested URL was not found on this server.</p></body></html>\n";
    for (auto table : kAllBalanceTables) {
        auto current = TextAssetsStaticData::LoadBuiltIn();
        auto report = BalanceTableValidator::ValidateReplacement(*current, table, page);
        EXPECT_FALSE(report.IsValid()) << BalanceTableName(table);
        // The prefix ties the failure to the table that was replaced, not to one of the good ones
        // around it.
        EXPECT_TRUE(Names(report, std::string(BalanceTableName(table)) + " table, row "))
            << report.ToString();
    }
}

TEST(BalanceValidator, ACandidateIsCheckedAgainstTheTablesInUse) {
    auto current = TextAssetsStaticData::LoadBuiltIn();
    // A downloaded price table that raises the turret to level 11 needs the other tables to
    // reach level 11 too.
    std::string prices = SetCell(current->TextAssetBuildingPrices, 6, 3, "11");
    // Level 11 is in column 11 + 3 = 14, with coins in row 6 and energy in row 7. With both filled
    // in, the price table agrees with its new last level.
    prices = SetCell(prices, 6, 14, "3000");
    prices = SetCell(prices, 7, 14, "600");
    auto report = BalanceTableValidator::ValidateReplacement(*current, BalanceTable::BuildingPrices, prices);
    // Both of these tables keep level n in column n + 2, so level 11 is looked for in column 13 of
    // the turret's row.
    EXPECT_TRUE(Names(report, "building upgrade values table, row 4, column 13")) << report.ToString();
    EXPECT_TRUE(Names(report, "building conditions table, row 4, column 13")) << report.ToString();
    // The current text offered as its own replacement must pass, which shows that the failures
    // above come from the raised level.
    EXPECT_TRUE(BalanceTableValidator::ValidateReplacement(*current, BalanceTable::BuildingPrices,
                                                           current->TextAssetBuildingPrices)
                    .IsValid());
    // The check reads its own copies: the static data stays unparsed.
    for (auto table : kAllBalanceTables) EXPECT_FALSE(current->IsParsed(table));
}

TEST(BalanceValidator, CarriageReturnLineEndsStillPass) {
    auto texts = Shipped();
    // Five tables get the new line ends; the other balance table keeps its own.
    for (auto table : {BalanceTable::BuildingUpgrade, BalanceTable::BuildingPrices, BalanceTable::BossData,
                       BalanceTable::ConditionsBuilding, BalanceTable::BalanceNight}) {
        std::string& text = texts.Of(table);
        std::string crlf;
        // Builds a new string because the text grows by one character per line; it is then written
        // back through the reference into texts.
        for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        text = crlf;
    }
    auto report = BalanceTableValidator::Validate(texts);
    EXPECT_TRUE(report.IsValid()) << report.ToString();
}

}  // namespace
}  // namespace nk
