/*
 * Fills the common view of a torture table, giving its trap chance times 100 (the default 0.5
 * becomes 50) and its truncated duration.
 */
#include "game/data/TortureTableUpgradeData.h"

#include "game/data/CsvTable.h"

namespace nk {

CommonBuildingUpgradeData TortureTableUpgradeData::GetCommonData() const {
    auto view =
        MakeCommonData("Torture table", 94, 95,
                       {CsvTable::TruncateToInt(ChanceTrap * 100), CsvTable::TruncateToInt(DurationTrap)});
    view.MaxCount = 1;
    view.FirstValue = 0;
    view.SecondValue = 0;
    view.NumberLevel = 1;
    return view;
}

}  // namespace nk
