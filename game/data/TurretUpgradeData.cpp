/*
 * Copies a turret level into the common view, with damage as the first value and range as the
 * second.
 */
#include "game/data/TurretUpgradeData.h"

namespace nk {

CommonBuildingUpgradeData TurretUpgradeData::GetCommonData() const {
    auto view = MakeCommonData("Turret", 71, 72, {Damage, Radius});
    view.MaxCount = MaxCount;
    view.FirstValue = Damage;
    view.SecondValue = Radius;
    view.NumberLevel = NumberLevel;
    return view;
}

}  // namespace nk
