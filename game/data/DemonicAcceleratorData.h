/*
 * Plugs one building kind into the BuildingDataBase interface: the overrides give the kind's type
 * and its upgrade data for a level, and the constructor takes the shared text tables and display
 * art.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/DemonicAcceleratorUpgradeData.h"

namespace nk {

// Builds the DemonicAcceleratorUpgradeData of any level.
class DemonicAcceleratorData final : public BuildingDataBase {
public:
    DemonicAcceleratorData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                           std::shared_ptr<DisplayBuildingsData> displayBuildingsData);

    TypeBuilding GetTypeBuilding() const override;
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
