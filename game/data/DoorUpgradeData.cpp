/*
 * Passes the door's health to MakeCommonData and as FirstValue, so both follow the current Hp.
 */
#include "game/data/DoorUpgradeData.h"

namespace nk {

CommonBuildingUpgradeData DoorUpgradeData::GetCommonData() const {
    auto view = MakeCommonData("Door", 146, 147, {Hp});
    view.MaxCount = -1;
    view.FirstValue = Hp;
    view.SecondValue = 0;
    view.NumberLevel = NumberLevel;
    return view;
}

}  // namespace nk
