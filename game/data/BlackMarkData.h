/*
 * Declares the data source for black mark levels. Its constructor takes no talent service, so the
 * inherited pointer stays null; a survivalist passed to GetLevelData can change the record only
 * through a booster.
 */
#pragma once
#include <memory>

#include "game/data/BlackMarkUpgradeData.h"
#include "game/data/BuildingDataBase.h"

namespace nk {

// Builds the BlackMarkUpgradeData of any level.
class BlackMarkData final : public BuildingDataBase {
public:
    BlackMarkData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                  std::shared_ptr<DisplayBuildingsData> displayBuildingsData);

    TypeBuilding GetTypeBuilding() const override;
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
