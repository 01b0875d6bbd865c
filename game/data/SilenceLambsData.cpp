/*
 * Builds the upgrade data of one level by taking the base class's object and setting its price for
 * that level.
 */
#include "game/data/SilenceLambsData.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

SilenceLambsData::SilenceLambsData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                   std::shared_ptr<DisplayBuildingsData> displayBuildingsData)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData)) {}

TypeBuilding SilenceLambsData::GetTypeBuilding() const {
    return TypeBuilding::SilenceLambs;
}

// The owner is ignored, so no character booster is applied here, unlike in ScreamOfHorrorData.
std::shared_ptr<BuildingUpgradeData> SilenceLambsData::GetLevelData(
    int numberLevel, const IBuildingOwner* /*survivalist*/) const {
    auto r = BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<SilenceLambsUpgradeData>();
    // The price is looked up by building type and level, so GetTypeBuilding decides which prices
    // are used.
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    std::shared_ptr<BuildingUpgradeData> data = r;
    return data;
}

}  // namespace nk
