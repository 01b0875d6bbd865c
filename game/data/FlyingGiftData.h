#pragma once

#include "game/data/TypeFlyingGift.h"

namespace nk {

// One scheduled gift of a night; CountSecondary is the energy of a coins-and-energy gift.
class FlyingGiftData {
public:
    bool IsAds = false;
    TypeFlyingGift Type = TypeFlyingGift::Coins;
    int Count = 0;
    int CountSecondary = 0;
    int TimeEmergence = 0;
};

}  // namespace nk
