/*
 * Builds a shocker level in steps: the base object, then its own slowdown and price, then the
 * owner's booster on the finished data.
 */
#include "game/data/DevilishShockerData.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

DevilishShockerData::DevilishShockerData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                         std::shared_ptr<DisplayBuildingsData> displayBuildingsData)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData)) {}

TypeBuilding DevilishShockerData::GetTypeBuilding() const {
    return TypeBuilding::DevilishShocker;
}

std::shared_ptr<BuildingUpgradeData> DevilishShockerData::GetLevelData(
    int numberLevel, const IBuildingOwner* survivalist) const {
    // The base gets null even when an owner was passed; in this method the owner matters only for
    // the booster step below.
    auto r =
        BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<DevilishShockerUpgradeData>();
    // The slowdown is the same at each level; the price is looked up by level.
    r->SlowdownPercent = 20;
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    std::shared_ptr<BuildingUpgradeData> data = r;
    if (survivalist) data = ApplyBoosterCharacter(*survivalist, data);
    return data;
}

}  // namespace nk
