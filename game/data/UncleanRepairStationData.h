/*
 * Declares the repair station's data source, which hands both shared dependencies to its base and
 * overrides just the building type and the per-level lookup, the two points where it differs from
 * the base.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/UncleanRepairStationUpgradeData.h"

namespace nk {

// Builds the UncleanRepairStationUpgradeData of any level.
class UncleanRepairStationData final : public BuildingDataBase {
public:
    UncleanRepairStationData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                             std::shared_ptr<DisplayBuildingsData> displayBuildingsData);

    TypeBuilding GetTypeBuilding() const override;
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
