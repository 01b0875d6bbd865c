/*
 * Fills the accelerator's common view with constants alone, so each instance gives the same view.
 */
#include "game/data/DemonicAcceleratorUpgradeData.h"

namespace nk {

CommonBuildingUpgradeData DemonicAcceleratorUpgradeData::GetCommonData() const {
    auto view = MakeCommonData("Demonic Accelerator", 100, 101, {});
    view.MaxCount = 1;
    view.FirstValue = 0;
    view.SecondValue = 0;
    view.NumberLevel = 1;
    return view;
}

}  // namespace nk
