/*
 * Presents a mine level in the common view, with the coin rate cut to a whole number.
 */
#include "game/data/StoneMiningUpgradeData.h"

#include "game/data/CsvTable.h"
#include "game/data/EnumNames.h"

namespace nk {

CommonBuildingUpgradeData StoneMiningUpgradeData::GetCommonData() const {
    const int coins = CsvTable::TruncateToInt(CoinPerSecond);
    // The ore shifts the first text number: copper uses 77, diamond 80.
    auto view = MakeCommonData(EnumNames::Name(_type), static_cast<int>(_type) + 75, 81, {coins});
    view.MaxCount = -1;
    view.FirstValue = coins;
    view.SecondValue = 0;
    view.NumberLevel = NumberLevel;
    return view;
}

}  // namespace nk
