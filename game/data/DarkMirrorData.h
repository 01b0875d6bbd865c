/*
 * Declares the data source for dark mirror levels. Unlike a kind without a talent service, it
 * hands one to the base, so the player's own survivalist gets talents on top of the booster, and
 * other survivalists the booster alone.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/DarkMirrorUpgradeData.h"

namespace nk {

// Builds the DarkMirrorUpgradeData of any level.
class DarkMirrorData final : public BuildingDataBase {
public:
    DarkMirrorData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                   std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                   std::shared_ptr<ITalentService> talentService);

    TypeBuilding GetTypeBuilding() const override;
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
