/*
 * Builds one torture table level in steps: the base data, then price and removal reward, then the
 * owner's booster, and talents last.
 */
#include "game/data/TortureTableData.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

TortureTableData::TortureTableData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                   std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                                   std::shared_ptr<ITalentService> talentService)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData),
                       std::move(talentService)) {}

TypeBuilding TortureTableData::GetTypeBuilding() const {
    return TypeBuilding::TortureTable;
}

std::shared_ptr<BuildingUpgradeData> TortureTableData::GetLevelData(int numberLevel,
                                                                    const IBuildingOwner* survivalist) const {
    // The base call gets nullptr as owner; the owner's booster and talents are applied further
    // down, once the price is in place.
    auto r = BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<TortureTableUpgradeData>();
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    std::shared_ptr<BuildingUpgradeData> data = r;
    // The booster needs a reference, so it is skipped without an owner; ApplyTalents still runs
    // and receives the null pointer.
    if (survivalist) data = ApplyBoosterCharacter(*survivalist, data);
    return ApplyTalents(survivalist, data);
}

}  // namespace nk
