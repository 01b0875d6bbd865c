/*
 * Ties the HolyBlood building type to its own upgrade record, on top of what BuildingDataBase does
 * for a level.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/HolyBloodUpgradeData.h"

namespace nk {

// Builds the HolyBloodUpgradeData of any level.
class HolyBloodData final : public BuildingDataBase {
public:
    HolyBloodData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                  std::shared_ptr<DisplayBuildingsData> displayBuildingsData);

    TypeBuilding GetTypeBuilding() const override;
    // The result does not depend on the survivalist, which may be null.
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
