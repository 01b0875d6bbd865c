/*
 * Offers door levels through the BuildingDataBase interface; besides the tables and art, the
 * constructor takes a talent service, which it hands to the base.
 */
#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/DoorUpgradeData.h"

namespace nk {

// Builds the DoorUpgradeData of any level.
class DoorData final : public BuildingDataBase {
public:
    // Selects the line of the upgrade table that GetLevelData reads the door's health from,
    // together with the level number.
    static constexpr int _numberUpgradeValueLine = 2;
    // Rubies a door recovery costs.
    static constexpr int PriceRubiesRecovery = 60;

    DoorData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
             std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
             std::shared_ptr<ITalentService> talentService);

    TypeBuilding GetTypeBuilding() const override;
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
};

}  // namespace nk
