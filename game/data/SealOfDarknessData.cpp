/*
 * Builds the upgrade data of one seal level by taking the base class's object and setting its
 * price for that level.
 */
#include "game/data/SealOfDarknessData.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

SealOfDarknessData::SealOfDarknessData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                       std::shared_ptr<DisplayBuildingsData> displayBuildingsData)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData)) {}

TypeBuilding SealOfDarknessData::GetTypeBuilding() const {
    return TypeBuilding::SealOfDarkness;
}

// The owner is ignored, so no character booster is applied here and the result is the same for
// each survivalist.
std::shared_ptr<BuildingUpgradeData> SealOfDarknessData::GetLevelData(
    int numberLevel, const IBuildingOwner* /*survivalist*/) const {
    auto r = BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<SealOfDarknessUpgradeData>();
    // Only the price is set here; the two percentages stay as the base call returned them.
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    std::shared_ptr<BuildingUpgradeData> data = r;
    return data;
}

}  // namespace nk
