/*
 * Builds the data of the stunning building: the base object, the price from the table, then the
 * owner's booster and the talents. Chance and duration are not read from a table but start at the
 * defaults of the upgrade data.
 */
#include "game/data/TerribleCrucifixionData.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

TerribleCrucifixionData::TerribleCrucifixionData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                                 std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                                                 std::shared_ptr<ITalentService> talentService)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData),
                       std::move(talentService)) {}

TypeBuilding TerribleCrucifixionData::GetTypeBuilding() const {
    return TypeBuilding::TerribleCrucifixion;
}

std::shared_ptr<BuildingUpgradeData> TerribleCrucifixionData::GetLevelData(
    int numberLevel, const IBuildingOwner* survivalist) const {
    auto r =
        BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<TerribleCrucifixionUpgradeData>();
    // The price is set before the booster and talents, so they receive an object with its price in
    // place.
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    std::shared_ptr<BuildingUpgradeData> data = r;
    if (survivalist) data = ApplyBoosterCharacter(*survivalist, data);
    return ApplyTalents(survivalist, data);
}

}  // namespace nk
