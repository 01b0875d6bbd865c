#pragma once
#include "game/match/TypeBoss.h"

namespace nk {

// Prices of survivalists and boss cards, purchases, bought offers.
class IShopService {
public:
    virtual ~IShopService() = default;
    virtual int GetPriceBoss(TypeBoss type) = 0;
    // Takes the boss's price in its boss cards (a boss night's fee), with no lower limit.
    virtual void GiveBossCards(TypeBoss typeBoss) = 0;
};

}  // namespace nk
