/*
 * Builds dark mirror levels: common fields from the base, copied into a DarkMirrorUpgradeData,
 * then the table price, then booster and talents. The percent is not set here, so it starts from
 * the record's default.
 */
#include "game/data/DarkMirrorData.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

DarkMirrorData::DarkMirrorData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                               std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                               std::shared_ptr<ITalentService> talentService)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData),
                       std::move(talentService)) {}

TypeBuilding DarkMirrorData::GetTypeBuilding() const {
    return TypeBuilding::DarkMirror;
}

std::shared_ptr<BuildingUpgradeData> DarkMirrorData::GetLevelData(int numberLevel,
                                                                  const IBuildingOwner* survivalist) const {
    // Null holds back booster and talents until the record has its final type and price; otherwise
    // they would work on a plain, unpriced one.
    auto r = BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<DarkMirrorUpgradeData>();
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    std::shared_ptr<BuildingUpgradeData> data = r;
    if (survivalist) data = ApplyBoosterCharacter(*survivalist, data);
    return ApplyTalents(survivalist, data);
}

}  // namespace nk
