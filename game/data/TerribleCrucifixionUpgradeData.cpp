/*
 * Turns stun chance and duration into whole numbers for the common view.
 */
#include "game/data/TerribleCrucifixionUpgradeData.h"

#include "game/data/CsvTable.h"

namespace nk {

CommonBuildingUpgradeData TerribleCrucifixionUpgradeData::GetCommonData() const {
    // The chance is a fraction shown as a percentage: 0.5 becomes 50.
    auto view =
        MakeCommonData("Terrible crucifixion", 82, 83,
                       {CsvTable::TruncateToInt(Chance * 100), CsvTable::TruncateToInt(DurationStan)});
    view.MaxCount = 1;
    view.FirstValue = 0;
    view.SecondValue = 0;
    view.NumberLevel = _numberLevel;
    return view;
}

}  // namespace nk
