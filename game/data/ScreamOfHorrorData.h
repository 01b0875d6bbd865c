/*
 * Declares the source of scream of horror levels, which names its building type and turns a level
 * number into priced upgrade data.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/ScreamOfHorrorUpgradeData.h"

namespace nk {

// Builds the ScreamOfHorrorUpgradeData of any level.
class ScreamOfHorrorData final : public BuildingDataBase {
public:
    ScreamOfHorrorData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                       std::shared_ptr<DisplayBuildingsData> displayBuildingsData);

    TypeBuilding GetTypeBuilding() const override;
    // A null survivalist is allowed and gives the level's values without the character booster.
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
