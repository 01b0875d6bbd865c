#pragma once
#include <memory>

#include "game/data/BuildingDataBase.h"
#include "game/data/StoneMiningType.h"
#include "game/data/StoneMiningUpgradeData.h"

namespace nk {

// Builds the StoneMiningUpgradeData of any level of one ore's mine.
class StoneMiningData final : public BuildingDataBase {
public:
    StoneMiningData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                    std::shared_ptr<DisplayBuildingsData> displayBuildingsData, StoneMiningType type);

    // The ore + 4: the mines are building types 6 to 9.
    TypeBuilding GetTypeBuilding() const override;
    std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                      const IBuildingOwner* survivalist) const override;
    StoneMiningType GetStoneMiningType() const { return _type; }

private:
    StoneMiningType _type;
};

}  // namespace nk
