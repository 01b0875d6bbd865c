/*
 * Fixes how table text becomes cells and cells become numbers. Splitting keeps the raw characters,
 * and the number parsers then ignore surrounding white space and report a bad cell as nullopt,
 * which the float grid turns into 0.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/data/CsvTable.h"

namespace nk {
namespace {

// Empty text still gives one row with one empty cell. A carriage return stays in its cell, so text
// with Windows line ends relies on the number parsers to drop it.
TEST(CsvTable, SplitsAtEveryLineFeedAndCommaWithoutTrimming) {
    struct Case {
        std::string text;
        StringGrid grid;
    };
    const Case cases[] = {
        {"a,b\nc", {{"a", "b"}, {"c"}}},
        {"x\n", {{"x"}, {""}}},  // a final line feed leaves one empty row
        {"", {{""}}},
        {"a,\r\nb", {{"a", "\r"}, {"b"}}},
        {" a , b ", {{" a ", " b "}}},
        {",,", {{"", "", ""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvTable::ParseStringGrid(c.text), c.grid) << c.text;
}

TEST(CsvTable, FloatCellsTakeTheInvariantNumberStyleOnly) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // The whole cell has to be a number, so "12,75" fails rather than reading as 12. "1e99" fails
    // because it does not fit a float.
    const Case cases[] = {
        {"12.75", 12.75f},
        {" 12.75 ", 12.75f},
        {"+3", 3.0f},
        {"-3.5", -3.5f},
        {"1e2", 100.0f},
        {"\t7\r", 7.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"-0", 0.0f},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"+-1", std::nullopt},
        {"++1", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1 000", std::nullopt},
        {"12,75", std::nullopt},
        {"1e99", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvTable::TryParseFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(CsvTable, MalformedFloatCellsReadZero) {
    auto grid = CsvTable::ParseFloatGrid("1.5,,x,2e1\r");
    EXPECT_EQ(grid, (FloatGrid{{1.5f, 0.0f, 0.0f, 20.0f}}));
}

TEST(CsvTable, IntegerCellsAreStrict) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+8", 8},
        {"9\r", 9},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"1.0", std::nullopt},
        {"12a", std::nullopt},
        {"99999999999", std::nullopt},
        {"- 5", std::nullopt},
        {"++5", std::nullopt},
        {"0x1F", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvTable::TryParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(CsvTable, TruncationTowardZeroNeverOverflows) {
    EXPECT_EQ(CsvTable::TruncateToInt(6.9f), 6);
    EXPECT_EQ(CsvTable::TruncateToInt(-6.9f), -6);
    EXPECT_EQ(CsvTable::TruncateToInt(3e10f), 2147483647);
    // Values out of range stop at the nearest int limit. The lowest int is written as a
    // subtraction because 2147483648 by itself does not fit an int.
    EXPECT_EQ(CsvTable::TruncateToInt(-3e10f), -2147483647 - 1);
}

}  // namespace
}  // namespace nk
