/*
 * Describes the station for display: MakeCommonData receives PercentRepair, then the count, value
 * and level fields are set.
 */
#include "game/data/UncleanRepairStationUpgradeData.h"

namespace nk {

CommonBuildingUpgradeData UncleanRepairStationUpgradeData::GetCommonData() const {
    auto view = MakeCommonData("Unclean Repair Station", 75, 76, {PercentRepair});
    view.MaxCount = 4;
    view.FirstValue = 0;
    view.SecondValue = 0;
    view.NumberLevel = 1;
    return view;
}

}  // namespace nk
