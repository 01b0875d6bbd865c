/*
 * Checks the six balance tables as one set and collects failures in a report instead of stopping
 * at the first. Checker parses the texts into a TextAssetsStaticData, used for building
 * conditions, and into raw string grids, where a malformed number can still be told from a zero.
 * Run goes through buildings, boss levels, nights and other balance in turn. Lookups that can
 * throw run inside Try, which turns a BalanceTableError into a report line, while Fail adds lines
 * for cells that parse but break a rule.
 */
#include "game/data/BalanceTableValidator.h"

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "game/data/BalanceCells.h"
#include "game/data/BalanceTableError.h"
#include "game/data/CsvTable.h"
#include "game/data/EnumNames.h"
#include "game/data/StoneMiningType.h"
#include "game/data/TextAssetsStaticData.h"
#include "game/data/TypeBuilding.h"

namespace nk {

namespace {

// Bounds the boss loop, whose end otherwise depends on the table's own contents.
constexpr int kBossLevelLimit = 1000;

std::string Address(BalanceTable table, int row, int column) {
    return Str(BalanceTableName(table), " table, row ", row, ", column ", column);
}

// Upgrade-value lines each building kind reads per level.
std::vector<int> ValueLines(TypeBuilding type) {
    switch (type) {
        case TypeBuilding::Door:
            return {2};
        case TypeBuilding::Bed:
            return {3};
        case TypeBuilding::Turret:
            return {4, 5};
        case TypeBuilding::SolarBattery:
            return {7};
        case TypeBuilding::StoneMiningCopper:
        case TypeBuilding::StoneMiningSilver:
        case TypeBuilding::StoneMiningGold:
        case TypeBuilding::StoneMiningDiamond:
            return {static_cast<int>(type) - 4 + 7};
        default:
            return {};
    }
}

// Holds the parsed tables and the growing report for a single check.
class Checker {
public:
    explicit Checker(const BalanceTableTexts& texts)
        : _data(texts.BuildingUpgrade, texts.BuildingPrices, texts.BossData, texts.ConditionsBuilding,
                texts.BalanceNight, texts.OtherBalance) {
        // Float and WholeFloat look up their grid in this map by table. A table not put in here
        // would come out as an empty grid, and every read of it would fail as a missing row.
        _raw[BalanceTable::BuildingUpgrade] = CsvTable::ParseStringGrid(texts.BuildingUpgrade);
        _raw[BalanceTable::BuildingPrices] = CsvTable::ParseStringGrid(texts.BuildingPrices);
        _raw[BalanceTable::BossData] = CsvTable::ParseStringGrid(texts.BossData);
        _nights = CsvTable::ParseStringGrid(texts.BalanceNight);
        _other = CsvTable::ParseStringGrid(texts.OtherBalance);
    }

    BalanceValidationReport Run() {
        CheckBuildings();
        CheckBossLevels();
        CheckNights();
        CheckOtherBalance();
        // The report is moved out, so a Checker is meant for one Run.
        return std::move(_report);
    }

private:
    // Runs one lookup; a failure goes into the report.
    template <typename F>
    bool Try(F&& lookup) {
        try {
            lookup();
            return true;
        } catch (const BalanceTableError& e) {
            // Only BalanceTableError is turned into a line; other exceptions pass through to the
            // caller of Validate.
            _report.Add(e.what());
            return false;
        }
    }

    // A float cell the game reads: it must exist and be a number, not merely read as 0.
    std::optional<float> Float(BalanceTable table, int row, int column) {
        std::optional<float> value;
        Try([&] {
            const std::string& cell = BalanceCells::Text(_raw[table], table, row, column);
            value = CsvTable::TryParseFloat(cell);
            // A missing cell throws and is reported by Try, while a cell that is present but
            // malformed is reported here. Either way the result stays empty and the failure gets
            // one line.
            if (!value)
                _report.Add(Str(Address(table, row, column), ": cell ", BalanceCells::Quote(cell),
                                " is not a number"));
        });
        return value;
    }

    // A float cell the game takes the whole part of.
    std::optional<int> WholeFloat(BalanceTable table, int row, int column) {
        auto value = Float(table, row, column);
        if (!value) return std::nullopt;
        // 2147483647.0f rounds to 2147483648, one past the largest int, so >= is needed to refuse
        // it before the conversion. The lower test also refuses exactly -2147483648.
        if (*value >= 2147483647.0f || *value <= -2147483648.0f) {
            _report.Add(Str(Address(table, row, column), ": ", *value, " does not fit a whole number"));
            return std::nullopt;
        }
        return CsvTable::TruncateToInt(*value);
    }

    std::optional<int> Int(const StringGrid& grid, BalanceTable table, int row, int column) {
        std::optional<int> value;
        // If the lookup throws, the assignment never happens and the caller gets an empty value.
        Try([&] { value = BalanceCells::Int(grid, table, row, column); });
        return value;
    }

    void Fail(BalanceTable table, int row, int column, const std::string& why) {
        _report.Add(Str(Address(table, row, column), ": ", why));
    }

    void CheckBuildings() {
        const auto prices = BalanceTable::BuildingPrices;
        std::map<int, int> lastLevels;
        // Kind t owns price rows 2t and 2t + 1, so kind 3 has rows 6 and 7. Column 3 of the first
        // row holds the last level.
        for (int t = 1; t <= 20; ++t) {
            auto last = WholeFloat(prices, 2 * t, 3);
            if (!last) continue;
            if (*last < 1) {
                Fail(prices, 2 * t, 3,
                     Str("the last level of ", EnumNames::Name(static_cast<TypeBuilding>(t)),
                         " must be at least 1"));
                continue;
            }
            // Checked level by level, a huge last level from a broken download would fill the
            // report with millions of lines; one line says it instead.
            const int priced = static_cast<int>(_raw[prices][static_cast<size_t>(2 * t)].size()) - 4;
            // Prices start in column 4, so a row of 14 cells covers levels 1 to 10. The row can be
            // indexed directly above because reading its column 3 has already succeeded.
            if (*last > priced) {
                Fail(prices, 2 * t, 3,
                     Str("the last level ", *last, " of ", EnumNames::Name(static_cast<TypeBuilding>(t)),
                         " is past the row's prices (up to level ", priced, ")"));
                continue;
            }
            // Kinds with an unusable last level stay out of the map, and the second pass skips
            // them.
            lastLevels[t] = *last;
        }
        // This needs a pass of its own: a condition on kind 1 may name kind 3, whose last level
        // must be known by then.
        for (const auto& [t, last] : lastLevels) {
            const auto type = static_cast<TypeBuilding>(t);
            for (int level = 1; level <= last; ++level) {
                // Both price rows keep a level in column level + 3, but the upgrade values and
                // conditions keep it in level + 2: level 1 is in column 4 here and in column 3
                // there.
                WholeFloat(prices, 2 * t, level + 3);
                WholeFloat(prices, 2 * t + 1, level + 3);
                for (int line : ValueLines(type)) WholeFloat(BalanceTable::BuildingUpgrade, line, level + 2);
                std::optional<DataConditionBuilding> condition;
                // A failed lookup is already in the report, and a level without a condition has
                // nothing more to check.
                if (!Try([&] { condition = _data.GetConditionBuilding(type, level); }) || !condition)
                    continue;
                // These repeat the condition's address for the messages only; the lookup itself
                // goes through _data.
                const int row = t + 1;
                const int column = level + 2;
                const int target = static_cast<int>(condition->TypeBuilding);
                // The upgrade window has a message only for these three.
                if (condition->TypeBuilding != TypeBuilding::Door &&
                    condition->TypeBuilding != TypeBuilding::Bed &&
                    condition->TypeBuilding != TypeBuilding::Turret) {
                    Fail(
                        BalanceTable::ConditionsBuilding, row, column,
                        Str("a condition may name only a door (1), a bed (2) or a turret (3), not ", target));
                    continue;
                }
                // If the target's last level was refused above, it is not in the map and only the
                // lower bound applies, as its own line already reports the cause. With a last
                // level of 10, a condition on level 11 fails.
                auto targetLast = lastLevels.find(target);
                if (condition->TargetLevel < 1 ||
                    (targetLast != lastLevels.end() && condition->TargetLevel > targetLast->second))
                    Fail(BalanceTable::ConditionsBuilding, row, column,
                         Str("a condition on level ", condition->TargetLevel, " of ",
                             EnumNames::Name(condition->TypeBuilding), " can never be met"));
            }
        }
    }

    // Every boss rises along Noki's rows until a kick count of -1.
    void CheckBossLevels() {
        const auto table = BalanceTable::BossData;
        const int t = static_cast<int>(TypeBoss::Noki);
        // Level 1 sits in column 3. With t = 1 the health, damage and kick rows are 2, 3 and 4.
        for (int level = 1;; ++level) {
            // Level 1000 is still read; reaching 1001 without an end mark is the failure.
            if (level > kBossLevelLimit) {
                Fail(table, 3 * t + 1, level + 2, "the boss levels never end with a kick count of -1");
                return;
            }
            auto hp = WholeFloat(table, 3 * t - 1, level + 2);
            auto dps = WholeFloat(table, 3 * t, level + 2);
            auto kicks = WholeFloat(table, 3 * t + 1, level + 2);
            // The missing or bad cell is already reported. Going on past the end of a short row
            // would repeat that for each further column.
            if (!hp || !dps || !kicks) return;
            // Tested before the end mark, so the level holding -1 needs positive health as well. A
            // failure here does not stop the walk.
            if (*hp < 1) Fail(table, 3 * t - 1, level + 2, "a boss level needs positive health");
            if (*kicks == -1) return;
        }
    }

    void CheckNights() {
        const auto table = BalanceTable::BalanceNight;
        Int(_nights, table, 2, 9);
        Int(_nights, table, 6, 9);
        for (int n = 1; n <= BalanceTableValidator::CountNights; ++n) {
            // Night n is row n. A missing row is reported once, rather than once for each of the
            // six cells read below.
            if (!Try([&] { BalanceCells::Row(_nights, table, n); })) continue;
            for (int column = 1; column <= 5; ++column) {
                auto value = Int(_nights, table, n, column);
                if (column == 3 && value && *value < 1)
                    Fail(table, n, column, "a night lasts at least one minute");
            }
            // A cell "1-1-2" gives bosses 1, 1 and 2. Each number out of range gets its own line,
            // but a piece that is not an integer throws and ends the check of that cell.
            Try([&] {
                const std::string& cell = BalanceCells::Text(_nights, table, n, 7);
                for (const auto& piece : CsvTable::Split(cell, '-')) {
                    int boss = BalanceCells::ParseInt(piece, table, n, 7);
                    if (boss < static_cast<int>(TypeBoss::Noki) || boss > static_cast<int>(TypeBoss::Pin))
                        Fail(table, n, 7, Str(boss, " is not a boss type (1 to 9)"));
                }
            });
        }
    }

    void CheckName(int row, int column, const std::set<std::string>& names, const char* what) {
        Try([&] {
            const std::string& cell = BalanceCells::Text(_other, BalanceTable::OtherBalance, row, column);
            // The match is exact, so a difference in case or a stray space is refused.
            if (!names.count(cell))
                Fail(BalanceTable::OtherBalance, row, column,
                     Str(BalanceCells::Quote(cell), " is not ", what));
        });
    }

    void CheckBossName(int row, int column) {
        Try([&] {
            const std::string& cell = BalanceCells::Text(_other, BalanceTable::OtherBalance, row, column);
            auto boss = EnumNames::ParseTypeBoss(cell);
            // A name that parses to None is refused too, since a reward needs a real boss.
            if (!boss || *boss == TypeBoss::None)
                Fail(BalanceTable::OtherBalance, row, column,
                     Str(BalanceCells::Quote(cell), " is not a boss name"));
        });
    }

    // Rows and columns here are fixed positions in the sheet, so moving a block there means
    // changing these numbers as well.
    void CheckOtherBalance() {
        const auto table = BalanceTable::OtherBalance;
        for (int row = 2; row <= 10; ++row) Int(_other, table, row, 1);  // boss card prices
        Int(_other, table, 9, 4);                                        // rubies of the simple ad
        // Tiers 1 to 5 are rows 15 to 19.
        for (int tier = 1; tier <= 5; ++tier)
            for (int column = 1; column <= 4; ++column) Int(_other, table, 14 + tier, column);
        for (auto [row, column] : {std::pair{25, 2}, {25, 5}, {26, 2}, {26, 5}, {27, 2}, {28, 2}})
            Int(_other, table, row, column);
        for (int row = 38; row <= 45; ++row) {
            CheckName(row, 0, {"Rubies", "Cards", "SkipAds", "Attempts"}, "a wheel sector type");
            Int(_other, table, row, 1);
            // CheckName only reports a missing row or cell and returns, so the bounds are tested
            // again before indexing. Column 2 is checked as a boss name only when the sector gives
            // cards.
            if (row < static_cast<int>(_other.size()) && !_other[row].empty() && _other[row][0] == "Cards")
                CheckBossName(row, 2);
        }
        for (int row = 49; row <= 54; ++row) {
            // Boss cards are spelled "CardsBoss" here but "Cards" on the wheel, and neither block
            // accepts the other's word.
            CheckName(row, 1, {"Rubies", "SkipAds", "CardsBoss", "Attempts"}, "a daily reward type");
            Int(_other, table, row, 2);
            // The type is in column 1, so the row needs at least two cells before it can be read.
            if (row < static_cast<int>(_other.size()) && _other[row].size() > 1 &&
                _other[row][1] == "CardsBoss")
                CheckBossName(row, 3);
        }
        std::set<int> talents;
        for (int row = 58; row <= 76; ++row) {
            auto number = Int(_other, table, row, 0);
            // insert reports false when the number was already there, so the first row with a
            // talent passes and a later one is named as the duplicate.
            if (number && !talents.insert(*number).second)
                Fail(table, row, 0, Str("talent ", *number, " is priced twice"));
            Int(_other, table, row, 3);
        }
    }

    // Serves the condition lookups; number cells are read from the raw grids instead.
    TextAssetsStaticData _data;
    std::map<BalanceTable, StringGrid> _raw;
    StringGrid _nights;
    StringGrid _other;
    BalanceValidationReport _report;
};

}  // namespace

BalanceValidationReport BalanceTableValidator::Validate(const BalanceTableTexts& texts) {
    return Checker(texts).Run();
}

BalanceValidationReport BalanceTableValidator::ValidateReplacement(const TextAssetsStaticData& current,
                                                                   BalanceTable table,
                                                                   const std::string& candidate) {
    // The whole set is checked again, not just the new table, because tables depend on each other:
    // a price table with lower last levels can make an unchanged condition impossible to meet.
    auto texts = BalanceTableTexts::FromStaticData(current);
    texts.Of(table) = candidate;
    return Validate(texts);
}

}  // namespace nk
