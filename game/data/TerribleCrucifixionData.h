/*
 * Supplies the stunning building's data through the BuildingDataBase interface, priced by level
 * and adjusted for the owner.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/TerribleCrucifixionUpgradeData.h"

namespace nk {

// Builds the TerribleCrucifixionUpgradeData of any level.
class TerribleCrucifixionData final : public BuildingDataBase {
public:
    TerribleCrucifixionData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                            std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                            std::shared_ptr<ITalentService> talentService);

    TypeBuilding GetTypeBuilding() const override;
    // A null owner is allowed: the character's booster is skipped and the talent step gets the
    // null pointer.
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
