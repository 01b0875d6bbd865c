#pragma once
#include <memory>
#include <vector>

#include "game/data/BedData.h"
#include "game/data/BlackMarkData.h"
#include "game/data/DarkMirrorData.h"
#include "game/data/DemonicAcceleratorData.h"
#include "game/data/DevilishShockerData.h"
#include "game/data/DoorData.h"
#include "game/data/HolyBloodData.h"
#include "game/data/ScreamOfHorrorData.h"
#include "game/data/SealOfDarknessData.h"
#include "game/data/SilenceLambsData.h"
#include "game/data/SinisterATM_Data.h"
#include "game/data/SolarBatteryData.h"
#include "game/data/StoneMiningData.h"
#include "game/data/TerribleCrucifixionData.h"
#include "game/data/TortureTableData.h"
#include "game/data/TurretData.h"
#include "game/data/UncleanRepairStationData.h"

namespace nk {

class IBuildingOwner;

// One data object per building kind, grouped into the five tabs of the create-building window
// (the door and the bed are in no tab).
class BuildingsData {
public:
    BuildingsData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                  std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                  std::shared_ptr<ITalentService> talentService);

    std::shared_ptr<nk::TurretData> TurretData;
    std::shared_ptr<nk::DoorData> DoorData;
    std::shared_ptr<nk::BedData> BedData;
    std::shared_ptr<nk::SolarBatteryData> SolarBatteryData;
    std::shared_ptr<nk::ScreamOfHorrorData> ScreamOfHorrorData;
    std::shared_ptr<nk::BlackMarkData> BlackMarkData;
    std::shared_ptr<SinisterATM_Data> SinisterAtmData;
    std::shared_ptr<nk::DevilishShockerData> DevilishShockerData;
    std::shared_ptr<nk::TerribleCrucifixionData> TerribleCrucifixionData;
    std::shared_ptr<nk::TortureTableData> TortureTableData;
    std::shared_ptr<UncleanRepairStationData> UncleanRepairStation;
    std::shared_ptr<StoneMiningData> StoneMiningCopperData;
    std::shared_ptr<StoneMiningData> StoneMiningSilverData;
    std::shared_ptr<StoneMiningData> StoneMiningGoldData;
    std::shared_ptr<StoneMiningData> StoneMiningDiamondData;
    std::shared_ptr<nk::DarkMirrorData> DarkMirrorData;
    std::shared_ptr<nk::SealOfDarknessData> SealOfDarknessData;
    std::shared_ptr<nk::HolyBloodData> HolyBloodData;
    std::shared_ptr<nk::SilenceLambsData> SilenceLambsData;
    std::shared_ptr<nk::DemonicAcceleratorData> DemonicAcceleratorData;

    // The first kind of the tabs with that type; null for the door, the bed and None.
    std::shared_ptr<BuildingDataBase> GetBuildingDataByType(TypeBuilding type) const;
    // Tabs 1 to 5, one after the other.
    std::vector<std::shared_ptr<BuildingDataBase>> GetAllBuildingsData() const;
    // 0 to 3 give tabs 1 to 4; any other number tab 5.
    std::vector<std::shared_ptr<BuildingDataBase>> GetBuildingsDataByNumberTab(int number) const;
    // Copper, silver or gold; the diamond mine for any other ore.
    std::shared_ptr<StoneMiningData> GetStoneMiningByType(StoneMiningType type) const;
    // Whether the survivalist can pay level 1 of some kind (per-room limits aside).
    bool CanBuySomething(const IBuildingOwner& survivalist) const;
};

}  // namespace nk
