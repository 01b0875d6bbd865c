/*
 * Returns upgrade data untouched and logs each record it was given, null included.
 */
#include "game/match/boosters/SurvivalistBoosterPlaceholder.h"

namespace nk {

std::shared_ptr<BuildingUpgradeData> SurvivalistBoosterPlaceholder::GetUpgradeData(
    std::shared_ptr<BuildingUpgradeData> data) {
    UpgradeDataCalls.push_back(data);
    return data;
}

}  // namespace nk
