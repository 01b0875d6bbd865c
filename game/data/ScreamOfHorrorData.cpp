/*
 * Builds the upgrade data of one level: the base class supplies the object, this class sets its
 * values and price, and the owner's booster comes last.
 */
#include "game/data/ScreamOfHorrorData.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

ScreamOfHorrorData::ScreamOfHorrorData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                       std::shared_ptr<DisplayBuildingsData> displayBuildingsData)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData)) {}

TypeBuilding ScreamOfHorrorData::GetTypeBuilding() const {
    return TypeBuilding::ScreamHorror;
}

std::shared_ptr<BuildingUpgradeData> ScreamOfHorrorData::GetLevelData(
    int numberLevel, const IBuildingOwner* survivalist) const {
    auto r = BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<ScreamOfHorrorUpgradeData>();
    // These two values are the same at every level, while the price is looked up by level.
    r->TargetMinPercentHp = 30;
    r->DurationSeconds = 3;
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    std::shared_ptr<BuildingUpgradeData> data = r;
    // The booster works on the finished values, and its result replaces the data. Without an owner
    // the plain values are returned.
    if (survivalist) data = ApplyBoosterCharacter(*survivalist, data);
    return data;
}

}  // namespace nk
