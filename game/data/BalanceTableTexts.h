#pragma once
#include <string>

#include "game/data/BalanceTable.h"

namespace nk {

class TextAssetsStaticData;

// One text per balance table: a candidate set to check before play reads it.
class BalanceTableTexts {
public:
    std::string BuildingUpgrade;
    std::string BuildingPrices;
    std::string BossData;
    std::string ConditionsBuilding;
    std::string BalanceNight;
    std::string OtherBalance;

    std::string& Of(BalanceTable table);
    const std::string& Of(BalanceTable table) const;

    // The texts the static data reads (or would read): each download if present, else built in.
    static BalanceTableTexts FromStaticData(const TextAssetsStaticData& data);
};

}  // namespace nk
