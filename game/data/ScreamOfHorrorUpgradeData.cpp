/*
 * Fills the common view with the health share, duration and level of this upgrade, and sets its
 * MaxCount to one.
 */
#include "game/data/ScreamOfHorrorUpgradeData.h"

namespace nk {

CommonBuildingUpgradeData ScreamOfHorrorUpgradeData::GetCommonData() const {
    auto view = MakeCommonData("Scream of horror", 84, 85, {TargetMinPercentHp, DurationSeconds});
    view.MaxCount = 1;
    view.FirstValue = TargetMinPercentHp;
    view.SecondValue = DurationSeconds;
    view.NumberLevel = NumberLevel;
    return view;
}

}  // namespace nk
