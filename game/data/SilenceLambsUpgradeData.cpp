/*
 * Turns the building's one tuning value, its interval in seconds, into the common view shared by
 * all buildings.
 */
#include "game/data/SilenceLambsUpgradeData.h"

namespace nk {

CommonBuildingUpgradeData SilenceLambsUpgradeData::GetCommonData() const {
    auto view = MakeCommonData("Silence of the Lambs", 102, 143, {TimeIntervalSilence});
    view.MaxCount = 1;
    view.FirstValue = TimeIntervalSilence;
    view.SecondValue = 0;
    view.NumberLevel = 1;
    return view;
}

}  // namespace nk
