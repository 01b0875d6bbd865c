/*
 * Maps each balance table to its text, so callers can loop over tables or replace one by its enum
 * value.
 */
#include "game/data/BalanceTableTexts.h"

#include <stdexcept>

#include "game/data/TextAssetsStaticData.h"

namespace nk {

std::string& BalanceTableTexts::Of(BalanceTable table) {
    // Reuses the const overload's switch; casting const away is valid because the result is a
    // member of this non-const object.
    return const_cast<std::string&>(static_cast<const BalanceTableTexts&>(*this).Of(table));
}

const std::string& BalanceTableTexts::Of(BalanceTable table) const {
    switch (table) {
        case BalanceTable::BuildingUpgrade:
            return BuildingUpgrade;
        case BalanceTable::BuildingPrices:
            return BuildingPrices;
        case BalanceTable::BossData:
            return BossData;
        case BalanceTable::ConditionsBuilding:
            return ConditionsBuilding;
        case BalanceTable::BalanceNight:
            return BalanceNight;
        case BalanceTable::OtherBalance:
            return OtherBalance;
    }
    // Reached only by a value outside the enum, such as a bad cast.
    throw std::invalid_argument("unknown balance table");
}

BalanceTableTexts BalanceTableTexts::FromStaticData(const TextAssetsStaticData& data) {
    BalanceTableTexts texts;
    // Copies the texts, so later edits to the set leave the static data alone.
    for (auto table : kAllBalanceTables) texts.Of(table) = data.GetText(table);
    return texts;
}

}  // namespace nk
