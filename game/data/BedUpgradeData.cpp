/*
 * Turns a bed level into the common building view, with coins per second as its one value.
 */
#include "game/data/BedUpgradeData.h"

namespace nk {

CommonBuildingUpgradeData BedUpgradeData::GetCommonData() const {
    auto view = MakeCommonData("Bed", 144, 145, {CountCoinsPerSeconds});
    view.MaxCount = -1;
    view.FirstValue = CountCoinsPerSeconds;
    view.SecondValue = 0;
    view.NumberLevel = NumberLevel;
    return view;
}

}  // namespace nk
