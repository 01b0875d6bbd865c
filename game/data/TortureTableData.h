/*
 * Declares the per-level builder for the torture table. The level number selects the price, and a
 * null survivalist leaves out the character booster but not the call that applies talents.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/TortureTableUpgradeData.h"

namespace nk {

// Builds the TortureTableUpgradeData of any level.
class TortureTableData final : public BuildingDataBase {
public:
    TortureTableData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                     std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                     std::shared_ptr<ITalentService> talentService);

    TypeBuilding GetTypeBuilding() const override;
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
