/*
 * Balance tables are built from fixture texts, and lookups by building, boss, night or row are
 * checked against known cells. A table is parsed at its first lookup and kept from then on, so
 * tests may leave unused tables empty, and any changed text has to be in place before that lookup.
 * Several tests alter a good table through ReplaceAll to get carriage returns, bad cells or other
 * prices. Failed lookups are expected to throw an error that names the table, the row and often
 * the column.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "FixtureTables.h"
#include "game/data/BalanceTableError.h"
#include "game/data/GameLevelsData.h"
#include "game/data/TextAssetsStaticData.h"

namespace nk {
namespace {

// The search goes on behind the inserted text, so turning "\n" into "\r\n" does not find its own
// result again. The searched text must not be empty: it would match at every position and the loop
// would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Swaps the price text alone. The constructor takes its texts by position: upgrade values, prices,
// boss levels, conditions, nights, other balance.
std::shared_ptr<TextAssetsStaticData> WithPrices(const std::string& prices) {
    return std::make_shared<TextAssetsStaticData>(fixture::UpgradeValues(), prices, fixture::BossLevels(),
                                                  fixture::Conditions(), fixture::Nights(),
                                                  fixture::OtherBalance());
}

TEST(BalanceTables, EachLookupReadsItsOwnAddress) {
    auto data = fixture::StaticData();
    // A price comes from two rows, coins at twice the building type and energy in the row after
    // it. Level n is in column n + 3, behind the column with the last level. For the turret, type
    // 3, level 1 that is column 4 of rows 6 and 7.
    EXPECT_EQ(data->GetBuildingPrice(TypeBuilding::Turret, 1), PriceBuilding(103, 90));
    EXPECT_EQ(data->GetBuildingPrice(TypeBuilding::Door, 3), PriceBuilding(201, 0));
    EXPECT_EQ(data->GetBuildingPrice(TypeBuilding::SilenceLambs, 2), PriceBuilding(0, 90));
    for (int t = 1; t <= 20; ++t)
        EXPECT_EQ(data->GetLastLevel(static_cast<TypeBuilding>(t)), fixture::LastLevel(t)) << "type " << t;
    EXPECT_FLOAT_EQ(data->GetBuildingUpgradeValues(4, 2), 402.75f);
    EXPECT_EQ(data->GetBossLevelData(TypeBoss::Noki, 2), (BossLevelData{200, 20, 25}));
    EXPECT_EQ(data->GetBossLevelData(TypeBoss::Mara, 3), (BossLevelData{999, 99, -1}));
    EXPECT_EQ(data->GetConditionBuilding(TypeBuilding::Turret, 2),
              DataConditionBuilding(TypeBuilding::Door, 2));
    EXPECT_EQ(data->GetConditionBuilding(TypeBuilding::Door, 3),
              DataConditionBuilding(TypeBuilding::Turret, 2));
    // An empty result means the level has no condition; it is not an error.
    EXPECT_EQ(data->GetConditionBuilding(TypeBuilding::Bed, 2), std::nullopt);
    EXPECT_EQ(data->GetLevelDataLine(3).at(0), "Night 3");
    EXPECT_EQ(data->GetNumberVersionNightBalance(), 7);
    // Cells of this fixture spell out their own row and column, so a lookup that is off by one
    // shows at once.
    EXPECT_EQ(data->GetDataOtherBalance(9, 4), "9.4");
    EXPECT_EQ(data->GetParsedOtherBalance().at(38).at(2), "38.2");
}

TEST(BalanceTables, ConditionCells) {
    struct Case {
        std::string cell;
        std::optional<DataConditionBuilding> condition;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"\r", std::nullopt},  // the last cell of a CR LF row
        {" ", std::nullopt},
        {"3 2", DataConditionBuilding(TypeBuilding::Turret, 2)},
        {"3 2\r", DataConditionBuilding(TypeBuilding::Turret, 2)},
        {"1 4 extra", DataConditionBuilding(TypeBuilding::Door, 4)},
    };
    for (const auto& c : cases) {
        // Three heading rows put type 2 in row 3, and level 2 is read from column 4, the last one
        // here. That is how a "\r" ends up in the tested cell.
        auto data =
            std::make_shared<TextAssetsStaticData>("", "", "", "h\nh\nh\n2,Bed,l,x," + c.cell, "", "");
        EXPECT_EQ(data->GetConditionBuilding(TypeBuilding::Bed, 2), c.condition) << '"' << c.cell << '"';
    }
    // A condition is a building type, one space and a level. These lack the level, are not
    // numbers, or have a second space, which is not skipped.
    for (const char* bad : {"3", "a b", "3  2"}) {
        auto data = std::make_shared<TextAssetsStaticData>("", "", "",
                                                           std::string("h\nh\nh\n2,Bed,l,x,") + bad, "", "");
        EXPECT_THROW(data->GetConditionBuilding(TypeBuilding::Bed, 2), BalanceTableError) << bad;
    }
}

TEST(BalanceTables, LevelTwentyNeverHasACondition) {
    // The fixture has no column for level 20: none is returned without reading the table.
    auto data = fixture::StaticData();
    EXPECT_EQ(data->GetConditionBuilding(TypeBuilding::Turret, 20), std::nullopt);
    EXPECT_FALSE(data->IsParsed(BalanceTable::ConditionsBuilding));
    // Level 19 does go to the table, and the column it needs is not there.
    EXPECT_THROW(data->GetConditionBuilding(TypeBuilding::Turret, 19), BalanceTableError);
}

TEST(BalanceTables, RowsEndingInCarriageReturnStillParse) {
    // Splitting at "\n" leaves a "\r" on the last cell of each row, so the last column is the one
    // at risk.
    auto data = WithPrices(ReplaceAll(fixture::Prices(), "\n", "\r\n"));
    EXPECT_EQ(data->GetBuildingPrice(TypeBuilding::Turret, 5), PriceBuilding(203, 0));
    EXPECT_EQ(data->GetLastLevel(TypeBuilding::SolarBattery), fixture::LastLevel(4));

    auto conditions = ReplaceAll(fixture::Conditions(), "\n", "\r\n");
    auto withConditions = std::make_shared<TextAssetsStaticData>("", "", "", conditions, "", "");
    EXPECT_EQ(withConditions->GetConditionBuilding(TypeBuilding::Door, 5), std::nullopt);  // the "\r" cell
    EXPECT_EQ(withConditions->GetConditionBuilding(TypeBuilding::Door, 3),
              DataConditionBuilding(TypeBuilding::Turret, 2));

    // The same check through GameLevelsData, which turns the night's cells into numbers and boss
    // types.
    auto nights = ReplaceAll(fixture::Nights(), "\n", "\r\n");
    GameLevelsData levels(std::make_shared<TextAssetsStaticData>("", "", "", "", nights, ""));
    EXPECT_EQ(levels.GetLevelData(3).TypeBosses, std::vector<TypeBoss>{TypeBoss::Ven});
    EXPECT_FLOAT_EQ(levels.GetMultiplyDamageBoss(), 1.5f);
}

TEST(BalanceTables, EmptyAndMalformedFloatCellsReadZero) {
    auto prices = fixture::Prices();
    // Turret level 1: empty coins, malformed energy.
    prices = ReplaceAll(prices, "\n3,k,coins,3,103,", "\n3,k,coins,3,,");
    // The second character is the letter O. The cell reads as 0 and not as 9: a number followed by
    // something else does not count as a number.
    prices = ReplaceAll(prices, "\n3,k,energy,,90,", "\n3,k,energy,,9O,");
    EXPECT_EQ(WithPrices(prices)->GetBuildingPrice(TypeBuilding::Turret, 1), PriceBuilding(0, 0));
}

// A locale whose decimal separator is a comma, made with localedef when none is installed.
bool UseDecimalCommaLocale() {
    // A successful setlocale switches the whole process at once, so the caller has to set the
    // locale back. A failed one changes nothing.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name)) return true;
    auto dir = std::filesystem::temp_directory_path() / "nk_test_locales";
    std::filesystem::create_directories(dir);
    // A locale built by an earlier run is used again.
    if (!std::filesystem::exists(dir / "de_DE.UTF-8")) {
        std::string command =
            "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // localedef can report warnings through its exit code and still write the locale, so a
        // failure counts only when the directory is not there.
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(dir / "de_DE.UTF-8")) return false;
    }
    // The C library looks for locales under LOCPATH, so it must be set before the next setlocale.
    // It stays set for the rest of the process.
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(BalanceTables, FloatCellsUseAPointWhateverTheLocale) {
    if (!UseDecimalCommaLocale()) GTEST_SKIP() << "no decimal-comma locale can be made here";
    // A destructor puts the locale back because a failing ASSERT leaves the test early; tests run
    // later in this process would otherwise inherit the comma.
    struct Restore {
        ~Restore() { std::setlocale(LC_ALL, "C"); }
    } restore;
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    ASSERT_FLOAT_EQ(std::strtof("12.75", nullptr), 12.0f);  // the locale really reads a comma

    auto prices = ReplaceAll(fixture::Prices(), "\n3,k,coins,3,103,", "\n3,k,coins,3,12.75,");
    auto data = WithPrices(prices);
    // The count is a whole number, so 12.75 becomes 12. A parser stopping at the point would give
    // 12 as well, which is why the upgrade value below is checked with its fraction.
    EXPECT_EQ(data->GetBuildingPrice(TypeBuilding::Turret, 1).CountCoins, 12);
    // Upgrade values keep level n in column n + 2, so level 1 is the fourth cell.
    auto values = std::make_shared<TextAssetsStaticData>("0,a,,12.75", "", "", "", "", "");
    EXPECT_FLOAT_EQ(values->GetBuildingUpgradeValues(0, 1), 12.75f);
}

TEST(BalanceTables, FailedLookupsNameTheirTableRowAndColumn) {
    // Spoils one cell of night 4 and leaves the other nights readable.
    auto nights = ReplaceAll(fixture::Nights(), "Night 4,54,0,4,", "Night 4,54,0,4x,");
    auto data = std::make_shared<TextAssetsStaticData>(fixture::UpgradeValues(), fixture::Prices(),
                                                       fixture::BossLevels(), fixture::Conditions(), nights,
                                                       fixture::OtherBalance());
    GameLevelsData levels(data);
    // The message may be just the start of the full text, since it is searched for within what().
    // Door at level 9 shows the arithmetic: row 2 * 1, column 9 + 3 = 12.
    struct Case {
        std::function<void()> lookup;
        const char* message;
        BalanceTableError::Kind kind;
    };
    const Case cases[] = {
        {[&] { levels.GetLevelData(4); }, "nights table, row 4, column 3: cell \"4x\" is not an integer",
         BalanceTableError::Kind::Format},
        {[&] { levels.GetLevelData(16); }, "nights table, row 16: no such row",
         BalanceTableError::Kind::Range},
        {[&] { data->GetDataOtherBalance(200, 0); }, "other balance table, row 200: no such row",
         BalanceTableError::Kind::Range},
        {[&] { data->GetDataOtherBalance(3, 6); }, "other balance table, row 3, column 6: no such column",
         BalanceTableError::Kind::Range},
        {[&] { data->GetBuildingPrice(TypeBuilding::Door, 9); }, "building prices table, row 2, column 12",
         BalanceTableError::Kind::Range},
        {[&] { data->GetBossLevelData(TypeBoss::None, 1); }, "boss levels table, row -1",
         BalanceTableError::Kind::Range},
        {[&] { data->GetBuildingUpgradeValues(13, 1); }, "building upgrade values table, row 13",
         BalanceTableError::Kind::Range},
    };
    for (const auto& c : cases) {
        try {
            c.lookup();
            // Reached when the lookup did not throw. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const BalanceTableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.ErrorKind(), c.kind) << e.what();
        }
    }
    // The other nights still read.
    EXPECT_EQ(levels.GetLevelData(5).TimeNightMinute, 5);
}

TEST(BalanceTables, EachTableIsParsedOnceFromTheDownloadIfOneCameFirst) {
    auto data = fixture::StaticData();
    for (auto table : kAllBalanceTables) EXPECT_FALSE(data->IsParsed(table));

    // Set before the first price lookup, so the download is parsed in place of the text given to
    // the constructor.
    data->CloudLoadedBuildingPrices =
        ReplaceAll(fixture::Prices(), "\n3,k,coins,3,103,", "\n3,k,coins,3,777,");
    EXPECT_EQ(data->GetBuildingPrice(TypeBuilding::Turret, 1).CountCoins, 777);

    EXPECT_EQ(data->GetDataOtherBalance(9, 4), "9.4");
    // Both tables are parsed by now. Later downloads must change nothing, or values could shift in
    // the middle of a game.
    data->CloudLoadedOtherBalance = "changed";
    data->CloudLoadedBuildingPrices = fixture::Prices();
    EXPECT_EQ(data->GetDataOtherBalance(9, 4), "9.4");
    EXPECT_EQ(data->GetParsedOtherBalance().size(), 80u);
    EXPECT_EQ(data->GetBuildingPrice(TypeBuilding::Turret, 1).CountCoins, 777);
    EXPECT_TRUE(data->IsParsed(BalanceTable::OtherBalance));
    // No boss lookup was made, so that table is still unparsed: a lookup does not parse its
    // neighbours.
    EXPECT_FALSE(data->IsParsed(BalanceTable::BossData));
}

TEST(BalanceTables, BossDamageMultiplierIsTheSameForEveryNight) {
    GameLevelsData levels(fixture::StaticData());
    // Nights run from 1 to 15. Each one's data carries the common multiplier, which must equal the
    // value read on its own.
    for (int n = 1; n <= 15; ++n)
        EXPECT_FLOAT_EQ(levels.GetLevelData(n).MultiplyDamageBoss, 1.5f) << "night " << n;
    EXPECT_FLOAT_EQ(levels.GetMultiplyDamageBoss(), 1.5f);
}

}  // namespace
}  // namespace nk
