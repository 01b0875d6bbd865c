/*
 * Assembles the part of a level record that building kinds have in common, then passes it through
 * the survivalist's booster and the talent service. A derived kind names its type through
 * GetTypeBuilding, which keys the table lookups here. Kinds with their own values call the base
 * GetLevelData with a null survivalist, copy the result into their record type, and run the Apply
 * steps themselves once their fields are filled.
 */
#include "game/data/BuildingDataBase.h"

#include <stdexcept>

#include "game/data/DisplayBuildingsData.h"
#include "game/data/IBuildingOwner.h"
#include "game/data/TextAssetsStaticData.h"
#include "game/economy/ITalentService.h"
#include "game/match/boosters/ISurvivalistBooster.h"

namespace nk {

BuildingDataBase::BuildingDataBase(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                   std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                                   std::shared_ptr<ITalentService> talentService)
    : _textAssetsStaticData(std::move(textAssetsStaticData)),
      _displayBuildingsData(std::move(displayBuildingsData)),
      _talentService(std::move(talentService)) {}

// Throws instead of returning None, so a kind that forgets the override fails at its first lookup.
TypeBuilding BuildingDataBase::GetTypeBuilding() const {
    throw std::logic_error("GetTypeBuilding is not implemented for the building data base");
}

std::shared_ptr<BuildingUpgradeData> BuildingDataBase::GetLevelData(int numberLevel,
                                                                    const IBuildingOwner* survivalist) const {
    const TypeBuilding type = GetTypeBuilding();
    // Prices and refund stay 0 here; a derived kind sets them with SetPriceAndRewardRemove.
    std::shared_ptr<BuildingUpgradeData> data = std::make_shared<BuildingUpgradeData>();
    data->ConditionBuilding = _textAssetsStaticData->GetConditionBuilding(type, numberLevel);
    data->DisplayData =
        std::make_shared<DisplayBuildingData>(_displayBuildingsData->GetDisplayBuilding(type, numberLevel));
    // Booster first, talents second: the talent service receives what the booster returned.
    if (survivalist) data = ApplyBoosterCharacter(*survivalist, data);
    return ApplyTalents(survivalist, data);
}

int BuildingDataBase::GetMaxLevelNumber() const {
    return _textAssetsStaticData->GetLastLevel(GetTypeBuilding());
}

PriceBuilding BuildingDataBase::GetPriceByLevel(int level) const {
    return _textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), level);
}

CommonBuildingUpgradeData BuildingDataBase::GetInitialData() const {
    // Needs a GetLevelData override whose record has its own GetCommonData, since the plain
    // record's version throws.
    return GetLevelData(1, nullptr)->GetCommonData();
}

std::shared_ptr<BuildingUpgradeData> BuildingDataBase::ApplyBoosterCharacter(
    const IBuildingOwner& survivalist, std::shared_ptr<BuildingUpgradeData> data) const {
    auto booster = survivalist.GetCurrentBooster();
    if (!booster) return data;
    return booster->GetUpgradeData(std::move(data));
}

std::shared_ptr<BuildingUpgradeData> BuildingDataBase::ApplyTalents(
    const IBuildingOwner* survivalist, std::shared_ptr<BuildingUpgradeData> data) const {
    // Another player's survivalist, or a kind built without a talent service, gets the record back
    // unchanged.
    if (!survivalist || !survivalist->IsMine() || !_talentService) return data;
    return _talentService->GetUpgradeData(std::move(data));
}

}  // namespace nk
