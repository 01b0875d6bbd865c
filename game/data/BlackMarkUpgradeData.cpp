/*
 * Turns a black mark level into its window view, with the turret percent as first value and text
 * argument.
 */
#include "game/data/BlackMarkUpgradeData.h"

namespace nk {

CommonBuildingUpgradeData BlackMarkUpgradeData::GetCommonData() const {
    auto view = MakeCommonData("Black mark", 96, 97, {IncPercentRadiusTurret});
    view.MaxCount = 1;
    view.FirstValue = IncPercentRadiusTurret;
    view.SecondValue = 0;
    view.NumberLevel = NumberLevel;
    return view;
}

}  // namespace nk
