/*
 * Holds the price and view logic that building level records share. SetPriceAndRewardRemove has to
 * run before MakeCommonData, because the view copies the prices and refund as they stand.
 */
#include "game/data/BuildingUpgradeData.h"

#include <stdexcept>

namespace nk {

CommonBuildingUpgradeData BuildingUpgradeData::GetCommonData() const {
    throw std::logic_error("GetCommonData is not implemented for a plain building level");
}

void BuildingUpgradeData::SetPriceAndRewardRemove(const PriceBuilding& price) {
    PriceCoins = price.CountCoins;
    PriceEnergy = price.CountEnergy;
    // Integer division drops the remainder: 100 coins refund 33, and a level costing 0 coins and 8
    // energy refunds 2.
    RewardRemove = (PriceCoins != 0 ? PriceCoins : PriceEnergy) / 3;
}

CommonBuildingUpgradeData BuildingUpgradeData::MakeCommonData(const std::string& nameBuilding, int idName,
                                                              int idDescription,
                                                              std::vector<int> idsValues) const {
    CommonBuildingUpgradeData view;
    // A record without art gives an empty icon name.
    view.Image = DisplayData ? DisplayData->Icon : std::string();
    view.PriceCoins = PriceCoins;
    view.PriceEnergy = PriceEnergy;
    view.RewardRemove = RewardRemove;
    view.NameBuilding = nameBuilding;
    view.TranslateObjectData.IdName = idName;
    view.TranslateObjectData.IdDescription = idDescription;
    view.TranslateObjectData.IdsValues = std::move(idsValues);
    return view;
}

}  // namespace nk
