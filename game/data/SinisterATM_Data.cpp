/*
 * Builds one level of this building in a fixed order: the base object, the coin factor, the table
 * price, and last the owner's booster and the talents.
 */
#include "game/data/SinisterATM_Data.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

SinisterATM_Data::SinisterATM_Data(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                   std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                                   std::shared_ptr<ITalentService> talentService)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData),
                       std::move(talentService)) {}

TypeBuilding SinisterATM_Data::GetTypeBuilding() const {
    return TypeBuilding::SinisterATM;
}

std::shared_ptr<BuildingUpgradeData> SinisterATM_Data::GetLevelData(int numberLevel,
                                                                    const IBuildingOwner* survivalist) const {
    // The base call gets no owner; the owner comes in only below, when factor and price are
    // already set for the booster and talents to work on.
    auto r = BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<SinisterATM_UpgradeData>();
    r->KoefExtractedCoins = 1;
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    // Held as the base type because both Apply steps take and return it.
    std::shared_ptr<BuildingUpgradeData> data = r;
    if (survivalist) data = ApplyBoosterCharacter(*survivalist, data);
    return ApplyTalents(survivalist, data);
}

}  // namespace nk
