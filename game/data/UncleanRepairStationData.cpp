/*
 * Turns a level number into this building's upgrade data: the base class supplies the record, and
 * the price table, asked for the same type and level, fills in its price and removal reward.
 */
#include "game/data/UncleanRepairStationData.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

UncleanRepairStationData::UncleanRepairStationData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                                   std::shared_ptr<DisplayBuildingsData> displayBuildingsData)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData)) {}

TypeBuilding UncleanRepairStationData::GetTypeBuilding() const {
    return TypeBuilding::UncleanRepairStation;
}

std::shared_ptr<BuildingUpgradeData> UncleanRepairStationData::GetLevelData(
    int numberLevel, const IBuildingOwner* /*survivalist*/) const {
    // The survivalist has no influence here, as the base lookup is given nullptr in its place.
    auto r = BuildingDataBase::GetLevelData(numberLevel, nullptr)
                 ->GetChildClass<UncleanRepairStationUpgradeData>();
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    std::shared_ptr<BuildingUpgradeData> data = r;
    return data;
}

}  // namespace nk
