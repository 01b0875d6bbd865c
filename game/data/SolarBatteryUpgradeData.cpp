/*
 * Shows the energy rate both as the text's argument and as the first value, beside the level and
 * limit.
 */
#include "game/data/SolarBatteryUpgradeData.h"

namespace nk {

CommonBuildingUpgradeData SolarBatteryUpgradeData::GetCommonData() const {
    auto view = MakeCommonData("Solar Battory", 73, 74, {CountEnergyPerSecond});
    view.MaxCount = MaxCount;
    view.FirstValue = CountEnergyPerSecond;
    view.SecondValue = 0;
    view.NumberLevel = NumberLevel;
    return view;
}

}  // namespace nk
