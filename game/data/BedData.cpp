/*
 * Builds the data of one bed level: GetLevelData takes the object the base class supplies, fills
 * in income, prices and display from the shared tables, and returns it as the base type.
 */
#include "game/data/BedData.h"

#include "game/data/CsvTable.h"
#include "game/data/DisplayBuildingsData.h"
#include "game/data/TextAssetsStaticData.h"

namespace nk {

BedData::BedData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                 std::shared_ptr<DisplayBuildingsData> displayBuildingsData)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData)) {}

TypeBuilding BedData::GetTypeBuilding() const {
    return TypeBuilding::Bed;
}

std::shared_ptr<BuildingUpgradeData> BedData::GetLevelData(int numberLevel,
                                                           const IBuildingOwner* /*survivalist*/) const {
    // The owner is ignored and the base gets nullptr, so no survivalist changes a bed's figures.
    auto r = BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<BedUpgradeData>();
    r->NumberLevel = numberLevel;
    // The table value is a float, and only its whole part counts as income.
    r->CountCoinsPerSeconds = CsvTable::TruncateToInt(
        _textAssetsStaticData->GetBuildingUpgradeValues(_numberUpgradeValueLine, numberLevel));
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    // The level data gets a display object of its own.
    r->DisplayData = std::make_shared<DisplayBuildingData>(
        _displayBuildingsData->GetDisplayBuilding(GetTypeBuilding(), numberLevel));
    std::shared_ptr<BuildingUpgradeData> data = r;
    return data;
}

}  // namespace nk
