/*
 * Records each upgrade record it is handed and returns the same pointer unchanged.
 */
#include "game/economy/TalentServicePlaceholder.h"

namespace nk {

std::shared_ptr<BuildingUpgradeData> TalentServicePlaceholder::GetUpgradeData(
    std::shared_ptr<BuildingUpgradeData> data) {
    UpgradeDataCalls.push_back(data);
    return data;
}

}  // namespace nk
