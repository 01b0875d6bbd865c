/*
 * Offers solar battery levels through the BuildingDataBase interface. Its own part is the row that
 * locates the energy rates.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/SolarBatteryUpgradeData.h"

namespace nk {

// Builds the SolarBatteryUpgradeData of any level.
class SolarBatteryData final : public BuildingDataBase {
public:
    // Row of the building upgrade table that holds the energy per second; it must move with the
    // table if rows are inserted above it.
    static constexpr int _numberUpgradeLine = 7;

    SolarBatteryData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                     std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                     std::shared_ptr<ITalentService> talentService);

    TypeBuilding GetTypeBuilding() const override;
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
