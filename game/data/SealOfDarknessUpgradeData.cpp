/*
 * Fills the common view of the seal, passing its percentages on as whole numbers.
 */
#include "game/data/SealOfDarknessUpgradeData.h"

#include "game/data/CsvTable.h"

namespace nk {

CommonBuildingUpgradeData SealOfDarknessUpgradeData::GetCommonData() const {
    auto view = MakeCommonData(
        "Seal Of Darkness", 92, 93,
        {CsvTable::TruncateToInt(TargetPercentHp), CsvTable::TruncateToInt(PercentDamageBoss)});
    view.MaxCount = 1;
    // Both stay zero; the percentages go only into the MakeCommonData call above.
    view.FirstValue = 0;
    view.SecondValue = 0;
    view.NumberLevel = NumberLevel;
    return view;
}

}  // namespace nk
