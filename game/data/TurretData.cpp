/*
 * Builds one turret level: damage and range come from the upgrade table, coins and energy from the
 * price table, and the looks from the display list. The owner's booster and the talents are
 * applied last, so they work on a fully filled object.
 */
#include "game/data/TurretData.h"

#include "game/data/CsvTable.h"
#include "game/data/DisplayBuildingsData.h"
#include "game/data/TextAssetsStaticData.h"

namespace nk {

TurretData::TurretData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                       std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                       std::shared_ptr<ITalentService> talentService)
    : BuildingDataBase(std::move(textAssetsStaticData), std::move(displayBuildingsData),
                       std::move(talentService)) {}

TypeBuilding TurretData::GetTypeBuilding() const {
    return TypeBuilding::Turret;
}

std::shared_ptr<BuildingUpgradeData> TurretData::GetLevelData(int numberLevel,
                                                              const IBuildingOwner* survivalist) const {
    auto r = BuildingDataBase::GetLevelData(numberLevel, nullptr)->GetChildClass<TurretUpgradeData>();
    r->NumberLevel = numberLevel;
    r->Damage = CsvTable::TruncateToInt(
        _textAssetsStaticData->GetBuildingUpgradeValues(numberLineDamage, numberLevel));
    // The table holds the range plus 2.
    r->Radius = CsvTable::TruncateToInt(
                    _textAssetsStaticData->GetBuildingUpgradeValues(numberLineRadius, numberLevel)) -
                2;
    const PriceBuilding price = _textAssetsStaticData->GetBuildingPrice(GetTypeBuilding(), numberLevel);
    r->PriceCoins = price.CountCoins;
    r->PriceEnergy = price.CountEnergy;
    // A third of the coin price, so 300 coins give 100; energy does not count. It is set before
    // boosters and talents run and so rests on the table price.
    r->RewardRemove = r->PriceCoins / 3;
    const auto& turrets = _displayBuildingsData->DisplayTurret;
    // With no turret displays listed, DisplayData stays as the base call left it, and DisplayIndex
    // is not asked to choose from a size of 0.
    if (!turrets.empty()) {
        const auto& source = turrets[DisplayBuildingsData::DisplayIndex(numberLevel, turrets.size())];
        // Each call makes a new display object, so the level data does not point at the entry
        // inside DisplayTurret.
        auto display = std::make_shared<DisplayBuildingDataTurret>();
        display->Object = source.Object;
        display->Icon = source.Icon;
        display->Projectile = source.Projectile;
        r->DisplayData = display;
    }
    std::shared_ptr<BuildingUpgradeData> data = r;
    if (survivalist) data = ApplyBoosterCharacter(*survivalist, data);
    return ApplyTalents(survivalist, data);
}

}  // namespace nk
