/*
 * Puts one building's level data behind the BuildingDataBase interface: callers pass a level and
 * an owner, and get the result as a base pointer.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/SilenceLambsUpgradeData.h"

namespace nk {

// Builds the SilenceLambsUpgradeData of any level.
class SilenceLambsData final : public BuildingDataBase {
public:
    SilenceLambsData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                     std::shared_ptr<DisplayBuildingsData> displayBuildingsData);

    TypeBuilding GetTypeBuilding() const override;
    // The owner argument is part of the shared signature, so every building can be asked in the
    // same way.
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
