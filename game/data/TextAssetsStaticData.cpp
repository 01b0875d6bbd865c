/*
 * Serves the balance numbers of buildings, bosses and nights from six text tables. For each table
 * a downloaded text takes precedence over the built-in one. The chosen text is parsed on first use
 * and the grid is kept, so later lookups only index into it. The getters translate a type and a
 * level into a row and column and leave the cell reading to BalanceCells.
 */
#include "game/data/TextAssetsStaticData.h"

#include "engine/core/Resources.h"
#include "game/data/BalanceCells.h"
#include "game/data/BalanceTableError.h"

namespace nk {

namespace {
// What counts is whether a download is present, not what it contains: a present but empty text
// still wins. The result refers to one of the arguments, so both must outlive it.
const std::string& Choose(const std::optional<std::string>& downloaded, const std::string& builtIn) {
    return downloaded ? *downloaded : builtIn;
}
}  // namespace

TextAssetsStaticData::TextAssetsStaticData(std::string buildingUpgrade, std::string buildingPrices,
                                           std::string bossData, std::string conditionsBuilding,
                                           std::string balanceNight, std::string otherBalance)
    : TextAssetBuildingUpgrade(std::move(buildingUpgrade)),
      TextAssetBuildingPrices(std::move(buildingPrices)),
      TextAssetBossData(std::move(bossData)),
      TextAssetCondionsBuilding(std::move(conditionsBuilding)),
      TextAssetBalanceNight(std::move(balanceNight)),
      TextAssetOtherBalance(std::move(otherBalance)) {}

// Reads all six tables at once, in the order of the constructor's parameters. They are all
// strings, so a swapped pair would compile and put one table's text in another's place.
std::shared_ptr<TextAssetsStaticData> TextAssetsStaticData::LoadBuiltIn() {
    return std::make_shared<TextAssetsStaticData>(
        Resources::LoadText(BuildingUpgradePath), Resources::LoadText(BuildingPricesPath),
        Resources::LoadText(BossDataPath), Resources::LoadText(ConditionsBuildingPath),
        Resources::LoadText(BalanceNightPath), Resources::LoadText(OtherBalancePath));
}

// Returns a reference into this object, so it must not be kept after the object is gone or the
// text is replaced.
const std::string& TextAssetsStaticData::GetText(BalanceTable table) const {
    switch (table) {
        case BalanceTable::BuildingUpgrade:
            return Choose(CloudLoadedBuildingUpgrade, TextAssetBuildingUpgrade);
        case BalanceTable::BuildingPrices:
            return Choose(CloudLoadedBuildingPrices, TextAssetBuildingPrices);
        case BalanceTable::BossData:
            return Choose(CloudLoadedBossData, TextAssetBossData);
        case BalanceTable::ConditionsBuilding:
            return Choose(CloudLoadedCondionsBuilding, TextAssetCondionsBuilding);
        case BalanceTable::BalanceNight:
            return Choose(CloudLoadedBalanceNight, TextAssetBalanceNight);
        case BalanceTable::OtherBalance:
            return Choose(CloudLoadedOtherBalance, TextAssetOtherBalance);
    }
    // Reached only by a value outside the listed tables; a new table needs a case here and in
    // IsParsed.
    throw std::invalid_argument("unknown balance table");
}

// Tells whether the grid of a table is already cached, without starting a parse. While it is, a
// newly assigned text for that table has no effect on lookups.
bool TextAssetsStaticData::IsParsed(BalanceTable table) const {
    switch (table) {
        case BalanceTable::BuildingUpgrade:
            return _parsedBuildingUpgrade.has_value();
        case BalanceTable::BuildingPrices:
            return _parsedBuildingPrices.has_value();
        case BalanceTable::BossData:
            return _parsedBossData.has_value();
        case BalanceTable::ConditionsBuilding:
            return _parsedConditionBuilding.has_value();
        case BalanceTable::BalanceNight:
            return _parsedBalanceNight.has_value();
        case BalanceTable::OtherBalance:
            return _parsedOtherBalance.has_value();
    }
    return false;
}

// Parses on the first call and returns the cached grid afterwards. If parsing throws, the cache
// stays empty and the next call tries again. The other Grid methods follow the same pattern.
const FloatGrid& TextAssetsStaticData::GridBuildingUpgrade() {
    if (!_parsedBuildingUpgrade)
        _parsedBuildingUpgrade = CsvTable::ParseFloatGrid(GetText(BalanceTable::BuildingUpgrade));
    return *_parsedBuildingUpgrade;
}

const FloatGrid& TextAssetsStaticData::GridBuildingPrices() {
    if (!_parsedBuildingPrices)
        _parsedBuildingPrices = CsvTable::ParseFloatGrid(GetText(BalanceTable::BuildingPrices));
    return *_parsedBuildingPrices;
}

const FloatGrid& TextAssetsStaticData::GridBossData() {
    if (!_parsedBossData) _parsedBossData = CsvTable::ParseFloatGrid(GetText(BalanceTable::BossData));
    return *_parsedBossData;
}

// Kept as text because a cell holds two numbers separated by a space, which a float grid could not
// represent.
const StringGrid& TextAssetsStaticData::GridConditionBuilding() {
    if (!_parsedConditionBuilding)
        _parsedConditionBuilding = CsvTable::ParseStringGrid(GetText(BalanceTable::ConditionsBuilding));
    return *_parsedConditionBuilding;
}

const StringGrid& TextAssetsStaticData::GridBalanceNight() {
    if (!_parsedBalanceNight)
        _parsedBalanceNight = CsvTable::ParseStringGrid(GetText(BalanceTable::BalanceNight));
    return *_parsedBalanceNight;
}

const StringGrid& TextAssetsStaticData::GridOtherBalance() {
    if (!_parsedOtherBalance)
        _parsedOtherBalance = CsvTable::ParseStringGrid(GetText(BalanceTable::OtherBalance));
    return *_parsedOtherBalance;
}

// The line is used as the row directly, while the level is shifted past the leading columns of the
// table.
float TextAssetsStaticData::GetBuildingUpgradeValues(int numberLine, int numberLevel) {
    return BalanceCells::Float(GridBuildingUpgrade(), BalanceTable::BuildingUpgrade, numberLine,
                               numberLevel + _offsetUpgradeValues);
}

// Each building takes two rows, coins first and energy below: type 6 reads rows 12 and 13 in the
// same column.
PriceBuilding TextAssetsStaticData::GetBuildingPrice(TypeBuilding type, int numberLevel) {
    const int row = 2 * static_cast<int>(type);
    const int column = numberLevel + _offsetUpgradePrices;
    float coins = BalanceCells::Float(GridBuildingPrices(), BalanceTable::BuildingPrices, row, column);
    float energy = BalanceCells::Float(GridBuildingPrices(), BalanceTable::BuildingPrices, row + 1, column);
    return PriceBuilding(coins, energy);
}

// The last level is stored in the coin row, in the column where level 0 would be. Asking
// GetBuildingPrice for level 0 would therefore return this number as the coins.
int TextAssetsStaticData::GetLastLevel(TypeBuilding type) {
    return CsvTable::TruncateToInt(BalanceCells::Float(GridBuildingPrices(), BalanceTable::BuildingPrices,
                                                       2 * static_cast<int>(type), _offsetUpgradePrices));
}

// Each boss takes three rows in the order hit points, damage, kicks to the next level. Boss 1
// reads rows 2, 3 and 4, boss 2 reads 5, 6 and 7. Type 0 would give row -1, so it must not be
// passed.
BossLevelData TextAssetsStaticData::GetBossLevelData(TypeBoss type, int numberLevel) {
    const int t = static_cast<int>(type);
    const int column = numberLevel + _offsetBossData;
    // Held by reference, so the three reads share one cached grid without copying it.
    const auto& grid = GridBossData();
    BossLevelData data;
    data.Hp = CsvTable::TruncateToInt(BalanceCells::Float(grid, BalanceTable::BossData, 3 * t - 1, column));
    data.DPS = CsvTable::TruncateToInt(BalanceCells::Float(grid, BalanceTable::BossData, 3 * t, column));
    data.CountKicksNextLevel =
        CsvTable::TruncateToInt(BalanceCells::Float(grid, BalanceTable::BossData, 3 * t + 1, column));
    return data;
}

// Returns the building and level that must exist first, or nothing when the level has no
// condition.
std::optional<DataConditionBuilding> TextAssetsStaticData::GetConditionBuilding(TypeBuilding type,
                                                                                int numberLevel) {
    // Level 20 has no condition; returning here means its column is not looked up at all.
    if (numberLevel == 20) return std::nullopt;
    const int row = static_cast<int>(type) + _offsetConditionsBuildingY;
    const int column = numberLevel + _offsetConditionsBuildingX;
    const std::string& cell =
        BalanceCells::Text(GridConditionBuilding(), BalanceTable::ConditionsBuilding, row, column);
    // Tables saved with CR LF line ends leave a lone carriage return in the last cell of a row.
    if (CsvTable::IsBlank(cell)) return std::nullopt;
    // A cell of "3 2" asks for building type 3 at level 2. Pieces after the second are ignored.
    auto pieces = CsvTable::Split(cell, ' ');
    // Checked before the pieces are indexed; the error carries table, row and column so the bad
    // cell can be found.
    if (pieces.size() < 2)
        throw BalanceTableError(BalanceTableError::Kind::Format, BalanceTable::ConditionsBuilding, row,
                                column, "a condition needs a building type and a level separated by a space");
    int typeNumber = BalanceCells::ParseInt(pieces[0], BalanceTable::ConditionsBuilding, row, column);
    int level = BalanceCells::ParseInt(pieces[1], BalanceTable::ConditionsBuilding, row, column);
    return DataConditionBuilding(static_cast<TypeBuilding>(typeNumber), level);
}

// The night number is the row index itself, with no offset, and the cells come back as unparsed
// text.
std::vector<std::string> TextAssetsStaticData::GetLevelDataLine(int numberNight) {
    return BalanceCells::Row(GridBalanceNight(), BalanceTable::BalanceNight, numberNight);
}

// Stored as a whole percentage beside the night rows, in row 2, column 9: a cell of 150 gives a
// factor of 1.5.
float TextAssetsStaticData::GetMultiplyDamageBoss() {
    return static_cast<float>(BalanceCells::Int(GridBalanceNight(), BalanceTable::BalanceNight, 2, 9)) /
           100.0f;
}

// Shares the night table and column 9 with the damage factor, so a change to the table's layout
// has to keep both cells in place.
int TextAssetsStaticData::GetNumberVersionNightBalance() {
    return BalanceCells::Int(GridBalanceNight(), BalanceTable::BalanceNight, 6, 9);
}

// Despite the usual reading of the names, x is the row and y the column.
std::string TextAssetsStaticData::GetDataOtherBalance(int x, int y) {
    return BalanceCells::Text(GridOtherBalance(), BalanceTable::OtherBalance, x, y);
}

// Hands out the whole cached grid, parsing it if needed; the reference is valid only while this
// object keeps that grid.
const StringGrid& TextAssetsStaticData::GetParsedOtherBalance() {
    return GridOtherBalance();
}

}  // namespace nk
