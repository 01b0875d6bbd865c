/*
 * Builds black mark levels in steps: the base supplies condition and art, GetChildClass copies
 * them into a BlackMarkUpgradeData, then the percent and price are set and a survivalist's booster
 * is applied last.
 */
#include "game/data/BlackMarkData.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

BlackMarkData::BlackMarkData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                             std::shared_ptr<DisplayBuildingsData> displayBuildingsData)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData)) {}

TypeBuilding BlackMarkData::GetTypeBuilding() const {
    return TypeBuilding::BlackMark;
}

std::shared_ptr<BuildingUpgradeData> BlackMarkData::GetLevelData(int numberLevel,
                                                                 const IBuildingOwner* survivalist) const {
    // Null keeps the base from applying the booster to the plain record, which would make it count
    // twice.
    auto r = BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<BlackMarkUpgradeData>();
    r->IncPercentRadiusTurret = 20;
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    std::shared_ptr<BuildingUpgradeData> data = r;
    if (survivalist) data = ApplyBoosterCharacter(*survivalist, data);
    return data;
}

}  // namespace nk
