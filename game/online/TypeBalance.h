/*
 * Numbers the remote balance tables, lists them for code that walks the whole set, and turns a
 * value into its text name. The enum, the array and the switch hold the same seven entries and
 * nothing keeps them in step, so a new table has to be added in all three.
 */
#pragma once

namespace nk {

// The remote balance tables; there is no 4.
enum class TypeBalance {
    ConditionsBuilding = 1,
    BuildingUpgradePrices = 2,
    BuildingUpgradeValue = 3,
    LevelsBoss = 5,
    NightBalance = 6,
    OtherBalance = 7,
    AB_testNightBalance = 8,
};

// A value missing here still compiles but is skipped by a loop over the array.
inline constexpr TypeBalance kAllTypeBalances[] = {
    TypeBalance::ConditionsBuilding,  TypeBalance::BuildingUpgradePrices, TypeBalance::BuildingUpgradeValue,
    TypeBalance::LevelsBoss,          TypeBalance::NightBalance,          TypeBalance::OtherBalance,
    TypeBalance::AB_testNightBalance,
};

inline const char* Name(TypeBalance type) {
    switch (type) {
        case TypeBalance::ConditionsBuilding:
            return "ConditionsBuilding";
        case TypeBalance::BuildingUpgradePrices:
            return "BuildingUpgradePrices";
        case TypeBalance::BuildingUpgradeValue:
            return "BuildingUpgradeValue";
        case TypeBalance::LevelsBoss:
            return "LevelsBoss";
        case TypeBalance::NightBalance:
            return "NightBalance";
        case TypeBalance::OtherBalance:
            return "OtherBalance";
        case TypeBalance::AB_testNightBalance:
            return "AB_testNightBalance";
    }
    // Reached only by a value without an enumerator, such as 4 cast to the type.
    return "";
}

}  // namespace nk
