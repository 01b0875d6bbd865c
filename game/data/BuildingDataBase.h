#pragma once
#include <memory>

#include "game/data/BuildingUpgradeData.h"
#include "game/data/CommonBuildingUpgradeData.h"
#include "game/data/PriceBuilding.h"
#include "game/data/TypeBuilding.h"

namespace nk {

class DisplayBuildingsData;
class IBuildingOwner;
class ITalentService;
class TextAssetsStaticData;

// A building kind's data: builds the record of any of its levels. Asked for a survivalist, the
// record also carries that survivalist's booster and, for the player's own, the bought talents.
// Records are new objects on every call.
class BuildingDataBase {
public:
    // talentService: only the kinds that take talents pass one.
    BuildingDataBase(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                     std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                     std::shared_ptr<ITalentService> talentService = nullptr);
    virtual ~BuildingDataBase() = default;
    BuildingDataBase(const BuildingDataBase&) = delete;
    BuildingDataBase& operator=(const BuildingDataBase&) = delete;

    virtual TypeBuilding GetTypeBuilding() const;
    // survivalist may be null: no booster, no talents.
    virtual std::shared_ptr<BuildingUpgradeData> GetLevelData(int numberLevel,
                                                              const IBuildingOwner* survivalist) const;

    int GetMaxLevelNumber() const;
    // The table price of a level, without any booster or talent: what an upgrade pays.
    PriceBuilding GetPriceByLevel(int level) const;
    // The view of level 1 built without a survivalist.
    CommonBuildingUpgradeData GetInitialData() const;
    std::shared_ptr<BuildingUpgradeData> ApplyBoosterCharacter(
        const IBuildingOwner& survivalist, std::shared_ptr<BuildingUpgradeData> data) const;

protected:
    // The owned talents, for the player's own survivalist only.
    std::shared_ptr<BuildingUpgradeData> ApplyTalents(const IBuildingOwner* survivalist,
                                                      std::shared_ptr<BuildingUpgradeData> data) const;

    std::shared_ptr<TextAssetsStaticData> _textAssetsStaticData;
    std::shared_ptr<DisplayBuildingsData> _displayBuildingsData;
    std::shared_ptr<ITalentService> _talentService;
};

}  // namespace nk
