/*
 * Builds the levels of one ore's mine; the ore picks the building type, the upgrade row and the
 * price rows. No booster or talent step follows.
 */
#include "game/data/StoneMiningData.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

StoneMiningData::StoneMiningData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                 std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                                 StoneMiningType type)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData)), _type(type) {}

TypeBuilding StoneMiningData::GetTypeBuilding() const {
    // The cast relies on the four mines being consecutive in TypeBuilding in the ores' order.
    return static_cast<TypeBuilding>(static_cast<int>(_type) + 4);
}

std::shared_ptr<BuildingUpgradeData> StoneMiningData::GetLevelData(
    int numberLevel, const IBuildingOwner* /*survivalist*/) const {
    auto r = BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<StoneMiningUpgradeData>();
    r->NumberLevel = numberLevel;
    // Private in the upgrade data; this class can set it as a friend.
    r->_type = _type;
    // The ore's line of the upgrade values: copper 9 to diamond 12.
    r->CoinPerSecond =
        _textAssetsStaticData->GetBuildingUpgradeValues(static_cast<int>(_type) + 7, numberLevel);
    // Copper is building type 6, so its prices come from rows 12 and 13.
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    return r;
}

}  // namespace nk
