/*
 * Gives the coin-factor building its place behind the BuildingDataBase interface, with the level,
 * the price and the owner's bonuses joined in one call.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/SinisterATM_UpgradeData.h"

namespace nk {

// Builds the SinisterATM_UpgradeData of any level.
class SinisterATM_Data final : public BuildingDataBase {
public:
    // The talent service is needed because GetLevelData ends with the talent step.
    SinisterATM_Data(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                     std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                     std::shared_ptr<ITalentService> talentService);

    TypeBuilding GetTypeBuilding() const override;
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
