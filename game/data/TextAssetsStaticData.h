#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/BalanceTable.h"
#include "game/data/BossLevelData.h"
#include "game/data/CsvTable.h"
#include "game/data/DataConditionBuilding.h"
#include "game/data/PriceBuilding.h"
#include "game/data/TypeBuilding.h"
#include "game/match/TypeBoss.h"

namespace nk {

// The six balance tables: the built-in texts, the copies downloaded at start, and each table
// parsed once, on its first lookup, from the download if there is one, else the built-in text.
// A download that arrives after that first lookup changes nothing for the rest of the run.
class TextAssetsStaticData {
public:
    // Where the built-in tables live under the assets folder.
    static constexpr const char* BuildingUpgradePath = "tables/BuildingUpgradeValue.csv";
    static constexpr const char* BuildingPricesPath = "tables/BuildingUpgradePrices.csv";
    static constexpr const char* BossDataPath = "tables/LevelsBoss.csv";
    static constexpr const char* ConditionsBuildingPath = "tables/ConditionsBuilding.csv";
    static constexpr const char* BalanceNightPath = "tables/NightBalance.csv";
    static constexpr const char* OtherBalancePath = "tables/OtherBalance.csv";

    TextAssetsStaticData(std::string buildingUpgrade, std::string buildingPrices, std::string bossData,
                         std::string conditionsBuilding, std::string balanceNight, std::string otherBalance);
    // The tables shipped in assets/tables.
    static std::shared_ptr<TextAssetsStaticData> LoadBuiltIn();

    std::string TextAssetBuildingUpgrade;
    std::string TextAssetBuildingPrices;
    std::string TextAssetBossData;
    std::string TextAssetCondionsBuilding;
    std::string TextAssetBalanceNight;
    std::string TextAssetOtherBalance;

    std::optional<std::string> CloudLoadedBuildingUpgrade;
    std::optional<std::string> CloudLoadedBuildingPrices;
    std::optional<std::string> CloudLoadedBossData;
    std::optional<std::string> CloudLoadedCondionsBuilding;
    std::optional<std::string> CloudLoadedBalanceNight;
    std::optional<std::string> CloudLoadedOtherBalance;

    float GetBuildingUpgradeValues(int numberLine, int numberLevel);
    PriceBuilding GetBuildingPrice(TypeBuilding type, int numberLevel);
    int GetLastLevel(TypeBuilding type);
    BossLevelData GetBossLevelData(TypeBoss type, int numberLevel);
    std::optional<DataConditionBuilding> GetConditionBuilding(TypeBuilding type, int numberLevel);
    std::vector<std::string> GetLevelDataLine(int numberNight);
    float GetMultiplyDamageBoss();
    int GetNumberVersionNightBalance();
    std::string GetDataOtherBalance(int x, int y);
    const StringGrid& GetParsedOtherBalance();

    // The text a table is (or would be) parsed from: the download if present, else built in.
    const std::string& GetText(BalanceTable table) const;
    bool IsParsed(BalanceTable table) const;

private:
    static constexpr int _offsetUpgradeValues = 2;
    static constexpr int _offsetUpgradePrices = 3;
    static constexpr int _offsetBossData = 2;
    static constexpr int _offsetConditionsBuildingX = 2;
    static constexpr int _offsetConditionsBuildingY = 1;

    const FloatGrid& GridBuildingUpgrade();
    const FloatGrid& GridBuildingPrices();
    const FloatGrid& GridBossData();
    const StringGrid& GridConditionBuilding();
    const StringGrid& GridBalanceNight();
    const StringGrid& GridOtherBalance();

    std::optional<FloatGrid> _parsedBuildingUpgrade;
    std::optional<FloatGrid> _parsedBuildingPrices;
    std::optional<FloatGrid> _parsedBossData;
    std::optional<StringGrid> _parsedConditionBuilding;
    std::optional<StringGrid> _parsedBalanceNight;
    std::optional<StringGrid> _parsedOtherBalance;
};

}  // namespace nk
