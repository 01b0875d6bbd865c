#pragma once

#include "game/data/TypePriceBuilding.h"

namespace nk {

// A building level's price in coins and energy.
class PriceBuilding {
public:
    int CountCoins = 0;
    int CountEnergy = 0;

    PriceBuilding() = default;
    PriceBuilding(int countCoins, int countEnergy) : CountCoins(countCoins), CountEnergy(countEnergy) {}
    // Table values are floats; the price keeps their whole part.
    PriceBuilding(float countCoins, float countEnergy);

    TypePriceBuilding GetTypePrice() const;
    bool operator==(const PriceBuilding&) const = default;
};

}  // namespace nk
