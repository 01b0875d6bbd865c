/*
 * Declares the source of seal of darkness levels, which names its building type and turns a level
 * number into priced upgrade data.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/SealOfDarknessUpgradeData.h"

namespace nk {

// Builds the SealOfDarknessUpgradeData of any level.
class SealOfDarknessData final : public BuildingDataBase {
public:
    SealOfDarknessData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                       std::shared_ptr<DisplayBuildingsData> displayBuildingsData);

    TypeBuilding GetTypeBuilding() const override;
    // The survivalist parameter is there to match the base signature; the result does not depend
    // on it.
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
