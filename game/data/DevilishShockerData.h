/*
 * Ties the shocker into the BuildingDataBase interface, so that code holding the base type can ask
 * for its type and level data; the tables and art it needs are handed over at construction.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/DevilishShockerUpgradeData.h"

namespace nk {

// Builds the DevilishShockerUpgradeData of any level.
class DevilishShockerData final : public BuildingDataBase {
public:
    DevilishShockerData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                        std::shared_ptr<DisplayBuildingsData> displayBuildingsData);

    TypeBuilding GetTypeBuilding() const override;
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
