/*
 * Builds the holy blood's record for a level: the base class makes it, and the price with the
 * removal reward is then set from the building prices.
 */
#include "game/data/HolyBloodData.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

HolyBloodData::HolyBloodData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                             std::shared_ptr<DisplayBuildingsData> displayBuildingsData)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData)) {}

TypeBuilding HolyBloodData::GetTypeBuilding() const {
    return TypeBuilding::HolyBlood;
}

std::shared_ptr<BuildingUpgradeData> HolyBloodData::GetLevelData(
    int numberLevel, const IBuildingOwner* /*survivalist*/) const {
    // The base gets null in place of the owner, so nothing about the survivalist can change this
    // record.
    auto r = BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<HolyBloodUpgradeData>();
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    std::shared_ptr<BuildingUpgradeData> data = r;
    return data;
}

}  // namespace nk
