#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CsvTable.h"
#include "game/match/TypeBoss.h"

namespace nk {

enum class SectorWheelFortuneType { Rubies = 0, Cards = 1, SkipAds = 2, Attempts = 3 };

// One sector of the wheel: its reward and its weight in the draw.
struct SectorWheelFortuneData {
    SectorWheelFortuneType Type = SectorWheelFortuneType::Rubies;
    nk::TypeBoss TypeBoss = nk::TypeBoss::None;  // for Cards
    int Count = 0;
    float Chance = 0;  // set only in the asset
};

// The editor-set wheel: eight sectors, sector i at index i, and the icon of each reward type.
// Takes types, counts and bosses from the other-balance table when its copy arrives.
class WheelFortuneData {
public:
    static constexpr const char* AssetPath = "data/WheelFortuneData.json";
    static constexpr int kCountSectors = 8;
    // The other-balance rows of sectors 0 to 7.
    static constexpr int kFirstBalanceRow = 38;

    std::vector<SectorWheelFortuneData> SectorWheelFortuneDatas;
    std::string IconRuby, IconCard, IconSkipAds, IconAttempts;

    // Empty for a type outside the four.
    const std::string& GetIconByType(SectorWheelFortuneType type) const;
    // Throws naming the number when there is no such sector.
    const SectorWheelFortuneData& GetSectorData(int number) const;
    // Rows 38 to 45: type name, count and, for Cards, the boss name. A row that does not read keeps
    // that sector as it was; the weights stay the asset's.
    void SetCloudData(const StringGrid& parsedBalance);

    static std::shared_ptr<WheelFortuneData> Load(const std::string& assetPath = AssetPath);
    // Refuses anything but eight sectors with known types, whole counts and weights above 0.
    static std::shared_ptr<WheelFortuneData> FromJson(const std::string& text, const std::string& source);
};

// Exact enumeration names only.
std::optional<SectorWheelFortuneType> ParseSectorWheelFortuneType(std::string_view name);
const char* Name(SectorWheelFortuneType type);

}  // namespace nk
