/*
 * Declares the bed's building data, which answers for a level through the common base interface.
 */
#pragma once
#include <memory>

#include "game/data/BedUpgradeData.h"
#include "game/data/BuildingDataBase.h"

namespace nk {

// Builds the BedUpgradeData of any level.
class BedData final : public BuildingDataBase {
public:
    // BalanceTableValidator checks this same line for beds, so a change here must be made there
    // too.
    static constexpr int _numberUpgradeValueLine = 3;

    BedData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
            std::shared_ptr<DisplayBuildingsData> displayBuildingsData);

    TypeBuilding GetTypeBuilding() const override;
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
