#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/DisplayBuildingData.h"
#include "game/data/DisplayBuildingDataTurret.h"
#include "game/data/TypeBuilding.h"

namespace nk {

// The editor-set art of every building kind, one entry per level.
class DisplayBuildingsData {
public:
    static constexpr const char* AssetPath = "data/DisplayBuildingsData.json";

    std::vector<DisplayBuildingData> SolarBattery;
    std::vector<DisplayBuildingData> Bed;
    std::vector<DisplayBuildingData> Door;
    std::vector<DisplayBuildingData> ScreamHorror;
    std::vector<DisplayBuildingData> BlackMark;
    std::vector<DisplayBuildingData> SinisterATM;
    std::vector<DisplayBuildingData> DevilishShocker;
    std::vector<DisplayBuildingData> TerribleCrucifixion;
    std::vector<DisplayBuildingData> TortuleTable;
    std::vector<DisplayBuildingData> UncleanRepairStation;
    std::vector<DisplayBuildingData> StoneMiningCopper;
    std::vector<DisplayBuildingData> StoneMiningSilver;
    std::vector<DisplayBuildingData> StoneMiningGold;
    std::vector<DisplayBuildingData> StoneMiningDiamond;
    std::vector<DisplayBuildingData> DarkMirror;
    std::vector<DisplayBuildingData> SealOfDarkness;
    std::vector<DisplayBuildingData> HolyBlood;
    std::vector<DisplayBuildingData> SilenceLambs;
    std::vector<DisplayBuildingData> DemonicAccelerator;
    std::vector<DisplayBuildingDataTurret> DisplayTurret;

    // The kind's list (the turret's as plain entries); none for a type without art (None).
    std::optional<std::vector<DisplayBuildingData>> GetListDisplay(TypeBuilding type) const;
    // The entry of that level; levels past the end reuse the last entry and levels below 1 the
    // first. Throws for a type without a list or an empty list.
    DisplayBuildingData GetDisplayBuilding(TypeBuilding type, int numberLevel) const;
    // The index rule above, for a list of count entries (count > 0).
    static size_t DisplayIndex(int numberLevel, size_t count);

    static std::shared_ptr<DisplayBuildingsData> Load(const std::string& assetPath = AssetPath);
    static std::shared_ptr<DisplayBuildingsData> FromJson(const std::string& text, const std::string& source);

private:
    const std::vector<DisplayBuildingData>* PlainList(TypeBuilding type) const;
};

}  // namespace nk
