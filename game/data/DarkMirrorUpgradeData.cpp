/*
 * Turns a dark mirror level into its window view.
 */
#include "game/data/DarkMirrorUpgradeData.h"

#include "game/data/CsvTable.h"

namespace nk {

CommonBuildingUpgradeData DarkMirrorUpgradeData::GetCommonData() const {
    // The text takes whole percents, so 1.5 shows as 1.
    auto view = MakeCommonData("Dark mirror", 90, 91, {CsvTable::TruncateToInt(DecHpPercentBoss)});
    view.MaxCount = 1;
    view.FirstValue = 0;
    view.SecondValue = 0;
    view.NumberLevel = NumberLevel;
    return view;
}

}  // namespace nk
