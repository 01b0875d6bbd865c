/*
 * Truncates float prices to whole numbers and classes a price by which part is zero.
 */
#include "game/data/PriceBuilding.h"

#include "game/data/CsvTable.h"

namespace nk {

PriceBuilding::PriceBuilding(float countCoins, float countEnergy)
    : CountCoins(CsvTable::TruncateToInt(countCoins)), CountEnergy(CsvTable::TruncateToInt(countEnergy)) {}

// Coins are tested first, so a price with both parts zero counts as OnlyEnergy.
TypePriceBuilding PriceBuilding::GetTypePrice() const {
    if (CountCoins == 0) return TypePriceBuilding::OnlyEnergy;
    if (CountEnergy == 0) return TypePriceBuilding::OnlyCoins;
    return TypePriceBuilding::All;
}

}  // namespace nk
