/*
 * Creates one data object per building kind and answers lookups over them by tab, type or ore. The
 * tab switch is the single source of grouping: the full list is joined from it, and both the type
 * search and the affordability check walk that list. A kind left out of the tabs is therefore
 * invisible to all three, as the door and the bed are.
 */
#include "game/data/BuildingsData.h"

#include "game/data/IBuildingOwner.h"

namespace nk {

// The arguments are copied, not moved, into each kind, so they all share the same tables. Kinds
// created without the talents argument never apply talents.
BuildingsData::BuildingsData(std::shared_ptr<TextAssetsStaticData> text,
                             std::shared_ptr<DisplayBuildingsData> display,
                             std::shared_ptr<ITalentService> talents)
    : TurretData(std::make_shared<nk::TurretData>(text, display, talents)),
      DoorData(std::make_shared<nk::DoorData>(text, display, talents)),
      BedData(std::make_shared<nk::BedData>(text, display)),
      SolarBatteryData(std::make_shared<nk::SolarBatteryData>(text, display, talents)),
      ScreamOfHorrorData(std::make_shared<nk::ScreamOfHorrorData>(text, display)),
      BlackMarkData(std::make_shared<nk::BlackMarkData>(text, display)),
      SinisterAtmData(std::make_shared<SinisterATM_Data>(text, display, talents)),
      DevilishShockerData(std::make_shared<nk::DevilishShockerData>(text, display)),
      TerribleCrucifixionData(std::make_shared<nk::TerribleCrucifixionData>(text, display, talents)),
      TortureTableData(std::make_shared<nk::TortureTableData>(text, display, talents)),
      UncleanRepairStation(std::make_shared<UncleanRepairStationData>(text, display)),
      StoneMiningCopperData(std::make_shared<StoneMiningData>(text, display, StoneMiningType::Copper)),
      StoneMiningSilverData(std::make_shared<StoneMiningData>(text, display, StoneMiningType::Silver)),
      StoneMiningGoldData(std::make_shared<StoneMiningData>(text, display, StoneMiningType::Gold)),
      StoneMiningDiamondData(std::make_shared<StoneMiningData>(text, display, StoneMiningType::Diamond)),
      DarkMirrorData(std::make_shared<nk::DarkMirrorData>(text, display, talents)),
      SealOfDarknessData(std::make_shared<nk::SealOfDarknessData>(text, display)),
      HolyBloodData(std::make_shared<nk::HolyBloodData>(text, display)),
      SilenceLambsData(std::make_shared<nk::SilenceLambsData>(text, display)),
      DemonicAcceleratorData(std::make_shared<nk::DemonicAcceleratorData>(text, display)) {}

// The vectors hold copies of the shared pointers, so callers may reorder or empty them without
// touching the members.
std::vector<std::shared_ptr<BuildingDataBase>> BuildingsData::GetBuildingsDataByNumberTab(int number) const {
    switch (number) {
        case 0:
            return {TurretData, SolarBatteryData, UncleanRepairStation};
        case 1:
            return {StoneMiningCopperData, StoneMiningSilverData, StoneMiningGoldData,
                    StoneMiningDiamondData};
        case 2:
            return {ScreamOfHorrorData, SinisterAtmData, DevilishShockerData, TerribleCrucifixionData};
        case 3:
            return {DarkMirrorData, SealOfDarknessData, TortureTableData};
        default:
            return {BlackMarkData, HolyBloodData, SilenceLambsData, DemonicAcceleratorData};
    }
}

std::vector<std::shared_ptr<BuildingDataBase>> BuildingsData::GetAllBuildingsData() const {
    std::vector<std::shared_ptr<BuildingDataBase>> all;
    // The bound must match the number of tabs: a sixth pass would hit the default case and list
    // the last tab twice.
    for (int tab = 0; tab < 5; ++tab)
        for (auto& data : GetBuildingsDataByNumberTab(tab)) all.push_back(std::move(data));
    return all;
}

std::shared_ptr<BuildingDataBase> BuildingsData::GetBuildingDataByType(TypeBuilding type) const {
    // Tab order decides when several kinds report the same type.
    for (auto& data : GetAllBuildingsData())
        if (data->GetTypeBuilding() == type) return data;
    return nullptr;
}

std::shared_ptr<StoneMiningData> BuildingsData::GetStoneMiningByType(StoneMiningType type) const {
    switch (type) {
        case StoneMiningType::Copper:
            return StoneMiningCopperData;
        case StoneMiningType::Silver:
            return StoneMiningSilverData;
        case StoneMiningType::Gold:
            return StoneMiningGoldData;
        default:
            // Diamond shares the default, so this lookup does not return null for an unlisted ore.
            return StoneMiningDiamondData;
    }
}

// Compares the balances left after the untouchable part with each kind's level 1 price. It builds
// fresh level records for the kinds it checks, so it costs more than a plain table lookup.
bool BuildingsData::CanBuySomething(const IBuildingOwner& survivalist) const {
    const float coins = survivalist.GetCoinsWithoutUntouchable(TypeGameCoreCurrency::Coin);
    const float energy = survivalist.GetCoinsWithoutUntouchable(TypeGameCoreCurrency::Energy);
    for (const auto& data : GetAllBuildingsData()) {
        auto price = data->GetInitialData().GetPrice();
        // Both currencies must suffice at once: with 200 coins and 0 energy, a price of 200 coins
        // passes, but 100 coins plus 1 energy does not.
        if (static_cast<float>(price.CountCoins) <= coins && static_cast<float>(price.CountEnergy) <= energy)
            return true;
    }
    return false;
}

}  // namespace nk
