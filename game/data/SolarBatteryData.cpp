/*
 * Builds a solar battery level from two tables: the energy rate from the upgrade values and the
 * coin price from the building prices. The owner's booster and the talents are applied last, to
 * the filled object.
 */
#include "game/data/SolarBatteryData.h"

#include "game/data/CsvTable.h"
#include "game/data/TextAssetsStaticData.h"

namespace nk {

SolarBatteryData::SolarBatteryData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                   std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                                   std::shared_ptr<ITalentService> talentService)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData),
                       std::move(talentService)) {}

TypeBuilding SolarBatteryData::GetTypeBuilding() const {
    return TypeBuilding::SolarBattery;
}

std::shared_ptr<BuildingUpgradeData> SolarBatteryData::GetLevelData(int numberLevel,
                                                                    const IBuildingOwner* survivalist) const {
    auto r =
        BuildingDataBase::GetLevelData(numberLevel, survivalist)->GetChildClass<SolarBatteryUpgradeData>();
    r->NumberLevel = numberLevel;
    // The table holds fractions but the rate is whole: a cell of 2.9 gives 2 energy per second.
    r->CountEnergyPerSecond = CsvTable::TruncateToInt(
        _textAssetsStaticData->GetBuildingUpgradeValues(_numberUpgradeLine, numberLevel));
    // Built for coins only; an upgrade still pays the full table price.
    r->PriceCoins = _textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel).CountCoins;
    // A third of the coin price comes back on removal: a price of 300 returns 100.
    r->RewardRemove = r->PriceCoins / 3;
    std::shared_ptr<BuildingUpgradeData> data = r;
    // Without an owner there is no character to take a booster from, so only the talent step runs.
    if (survivalist) data = ApplyBoosterCharacter(*survivalist, data);
    return ApplyTalents(survivalist, data);
}

}  // namespace nk
