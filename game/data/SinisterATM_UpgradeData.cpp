/*
 * Presents the coin factor in the common building view, with a count limit of one and level 1.
 */
#include "game/data/SinisterATM_UpgradeData.h"

namespace nk {

CommonBuildingUpgradeData SinisterATM_UpgradeData::GetCommonData() const {
    auto view = MakeCommonData("Sinister atm", 86, 87, {});
    view.MaxCount = 1;
    view.FirstValue = KoefExtractedCoins;
    view.SecondValue = 0;
    view.NumberLevel = 1;
    return view;
}

}  // namespace nk
