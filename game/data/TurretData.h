/*
 * Declares the per-level builder for turrets, along with the lines of the upgrade table it reads.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/TurretUpgradeData.h"

namespace nk {

// Builds the TurretUpgradeData of any level.
class TurretData final : public BuildingDataBase {
public:
    // Passed to GetBuildingUpgradeValues together with the level; a change in the line order of
    // the table must be matched here.
    static constexpr int numberLineDamage = 4;
    static constexpr int numberLineRadius = 5;

    TurretData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
               std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
               std::shared_ptr<ITalentService> talentService);

    TypeBuilding GetTypeBuilding() const override;
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
