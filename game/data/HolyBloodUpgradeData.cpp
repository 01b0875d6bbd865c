/*
 * Fills the holy blood's common record with fixed values, among them level 1 and a maximum count
 * of 1.
 */
#include "game/data/HolyBloodUpgradeData.h"

namespace nk {

CommonBuildingUpgradeData HolyBloodUpgradeData::GetCommonData() const {
    auto view = MakeCommonData("Holy blood", 98, 99, {50});
    view.MaxCount = 1;
    view.FirstValue = 0;
    view.SecondValue = 0;
    view.NumberLevel = 1;
    return view;
}

}  // namespace nk
