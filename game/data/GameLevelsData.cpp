/*
 * Turns one row of the nights table into a fresh GameLevelData. The row is fetched once per lookup
 * and its cells are then parsed by column number, while the boss damage multiplier comes from a
 * separate call that takes no night number.
 */
#include "game/data/GameLevelsData.h"

#include "game/data/BalanceCells.h"
#include "game/data/CsvTable.h"
#include "game/data/TextAssetsStaticData.h"

namespace nk {

GameLevelsData::GameLevelsData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData)
    : _textAssetsStaticData(std::move(textAssetsStaticData)) {}

GameLevelData GameLevelsData::GetLevelData(int numberLevel) const {
    const auto line = _textAssetsStaticData->GetLevelDataLine(numberLevel);
    auto intAt = [&](int column) {
        return BalanceCells::ParseInt(
            BalanceCells::InRow(line, BalanceTable::BalanceNight, numberLevel, column),
            BalanceTable::BalanceNight, numberLevel, column);
    };
    GameLevelData data;
    data.MaxPercentDowngrades = static_cast<float>(intAt(1));
    data.CountReincarnations = intAt(2);
    data.TimeNightMinute = intAt(3);
    data.RewardWin = intAt(4);
    data.RewardLose = intAt(5);
    const std::string& bosses = BalanceCells::InRow(line, BalanceTable::BalanceNight, numberLevel, 7);
    // Column 7 packs several bosses into one cell as numbers joined by '-': "1-2" becomes the
    // TypeBoss values 1 and 2, kept in that order. Column 6 is not read here.
    for (const auto& piece : CsvTable::Split(bosses, '-'))
        data.TypeBosses.push_back(
            static_cast<TypeBoss>(BalanceCells::ParseInt(piece, BalanceTable::BalanceNight, numberLevel, 7)));
    data.MultiplyDamageBoss = _textAssetsStaticData->GetMultiplyDamageBoss();
    return data;
}

float GameLevelsData::GetMultiplyDamageBoss() const {
    return _textAssetsStaticData->GetMultiplyDamageBoss();
}

}  // namespace nk
