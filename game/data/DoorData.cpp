/*
 * Builds a door level from the text tables and then adjusts it for its owner. The base object gets
 * its level, health and price first; the booster and the talents then work on the filled data, in
 * that order.
 */
#include "game/data/DoorData.h"

#include "game/data/CsvTable.h"
#include "game/data/TextAssetsStaticData.h"

namespace nk {

DoorData::DoorData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                   std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                   std::shared_ptr<ITalentService> talentService)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData),
                       std::move(talentService)) {}

TypeBuilding DoorData::GetTypeBuilding() const {
    return TypeBuilding::Door;
}

std::shared_ptr<BuildingUpgradeData> DoorData::GetLevelData(int numberLevel,
                                                            const IBuildingOwner* survivalist) const {
    auto r = BuildingDataBase::GetLevelData(numberLevel, survivalist)->GetChildClass<DoorUpgradeData>();
    r->NumberLevel = numberLevel;
    r->Hp = CsvTable::TruncateToInt(
        _textAssetsStaticData->GetBuildingUpgradeValues(_numberUpgradeValueLine, numberLevel));
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    // The adjusting steps take and return the base type, and each result replaces the pointer, so
    // r must not be used after this.
    std::shared_ptr<BuildingUpgradeData> data = r;
    if (survivalist) data = ApplyBoosterCharacter(*survivalist, data);
    // Unlike the booster, this step also runs without an owner, so ApplyTalents receives null in
    // that case.
    return ApplyTalents(survivalist, data);
}

}  // namespace nk
