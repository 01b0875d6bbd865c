#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/CommonBuildingUpgradeData.h"
#include "game/data/DataConditionBuilding.h"
#include "game/data/DisplayBuildingData.h"
#include "game/data/PriceBuilding.h"

namespace nk {

// One level of a building kind: price, refund on removal, upgrade condition and art. Each kind
// derives its own record with the level's values.
class BuildingUpgradeData {
public:
    virtual ~BuildingUpgradeData() = default;

    int PriceCoins = 0;
    int PriceEnergy = 0;
    int RewardRemove = 0;
    std::optional<DataConditionBuilding> ConditionBuilding;
    std::shared_ptr<const DisplayBuildingData> DisplayData;

    // The view of this level; every kind gives its own, the plain record has none.
    virtual CommonBuildingUpgradeData GetCommonData() const;

    // Both prices from the table; a third of the coins back on removal, or of the energy when
    // the level costs no coins.
    void SetPriceAndRewardRemove(const PriceBuilding& price);

    // A new record of kind T carrying this record's five fields, everything else at T's defaults.
    template <typename T>
    std::shared_ptr<T> GetChildClass() const {
        auto child = std::make_shared<T>();
        child->PriceCoins = PriceCoins;
        child->PriceEnergy = PriceEnergy;
        child->RewardRemove = RewardRemove;
        child->ConditionBuilding = ConditionBuilding;
        child->DisplayData = DisplayData;
        return child;
    }

protected:
    // The view fields every kind fills alike: icon, prices, refund, name and text ids.
    CommonBuildingUpgradeData MakeCommonData(const std::string& nameBuilding, int idName, int idDescription,
                                             std::vector<int> idsValues) const;
};

}  // namespace nk
