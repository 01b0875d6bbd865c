#pragma once

namespace nk {

// The six balance tables, in the order the loaders name them.
enum class BalanceTable {
    BuildingUpgrade = 0,
    BuildingPrices = 1,
    BossData = 2,
    ConditionsBuilding = 3,
    BalanceNight = 4,
    OtherBalance = 5,
};

inline constexpr BalanceTable kAllBalanceTables[] = {
    BalanceTable::BuildingUpgrade,    BalanceTable::BuildingPrices, BalanceTable::BossData,
    BalanceTable::ConditionsBuilding, BalanceTable::BalanceNight,   BalanceTable::OtherBalance,
};

// How error messages and reports name a table.
inline const char* BalanceTableName(BalanceTable table) {
    switch (table) {
        case BalanceTable::BuildingUpgrade:
            return "building upgrade values";
        case BalanceTable::BuildingPrices:
            return "building prices";
        case BalanceTable::BossData:
            return "boss levels";
        case BalanceTable::ConditionsBuilding:
            return "building conditions";
        case BalanceTable::BalanceNight:
            return "nights";
        case BalanceTable::OtherBalance:
            return "other balance";
    }
    return "unknown";
}

}  // namespace nk
