/*
 * Builds demonic accelerator levels from the base's condition and art plus the table price. The
 * survivalist is ignored, so neither booster nor talents change the record and callers get equal
 * values for any owner.
 */
#include "game/data/DemonicAcceleratorData.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

DemonicAcceleratorData::DemonicAcceleratorData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                               std::shared_ptr<DisplayBuildingsData> displayBuildingsData)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData)) {}

TypeBuilding DemonicAcceleratorData::GetTypeBuilding() const {
    return TypeBuilding::DemonicAccelerator;
}

std::shared_ptr<BuildingUpgradeData> DemonicAcceleratorData::GetLevelData(
    int numberLevel, const IBuildingOwner* /*survivalist*/) const {
    auto r =
        BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<DemonicAcceleratorUpgradeData>();
    // Must follow GetChildClass, which copies the base record's zero prices into the new one.
    r->SetPriceAndRewardRemove(_textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel));
    std::shared_ptr<BuildingUpgradeData> data = r;
    return data;
}

}  // namespace nk
