/*
 * Passes the current slowdown to MakeCommonData and repeats it as FirstValue, so both show the
 * same number.
 */
#include "game/data/DevilishShockerUpgradeData.h"

namespace nk {

CommonBuildingUpgradeData DevilishShockerUpgradeData::GetCommonData() const {
    auto view = MakeCommonData("Devilish shocker", 88, 89, {SlowdownPercent});
    view.MaxCount = 1;
    view.FirstValue = SlowdownPercent;
    view.SecondValue = 0;
    view.NumberLevel = NumberLevel;
    return view;
}

}  // namespace nk
