/*
 * Builds the night's gift schedule from fixed values as soon as the object is constructed.
 */
#include "game/data/FlyingGiftsData.h"

namespace nk {

FlyingGiftsData::FlyingGiftsData() {
    const auto gift = [](bool isAds, TypeFlyingGift type, int count, int countSecondary, int timeEmergence) {
        FlyingGiftData data;
        data.IsAds = isAds;
        data.Type = type;
        data.Count = count;
        data.CountSecondary = countSecondary;
        data.TimeEmergence = timeEmergence;
        return data;
    };
    // The rows rise in TimeEmergence, from 10 to 335, and that makes the list the order of
    // appearance, so a new row goes in at its place in time. Only CoinsAndEnergy rows use the
    // second amount: the one at 85 gives 500 coins and 300 energy.
    FlyingGiftDatas = {
        gift(false, TypeFlyingGift::Coins, 200, 0, 10),
        gift(true, TypeFlyingGift::Energy, 200, 0, 25),
        gift(true, TypeFlyingGift::Coins, 300, 0, 55),
        gift(true, TypeFlyingGift::CoinsAndEnergy, 500, 300, 85),
        gift(true, TypeFlyingGift::Coins, 500, 0, 115),
        gift(true, TypeFlyingGift::CoinsAndEnergy, 1200, 500, 175),
        gift(true, TypeFlyingGift::CoinsAndEnergy, 1500, 700, 205),
        gift(true, TypeFlyingGift::CoinsAndEnergy, 2000, 1000, 235),
        gift(true, TypeFlyingGift::CoinsAndEnergy, 2500, 1200, 265),
        gift(true, TypeFlyingGift::CoinsAndEnergy, 3000, 1500, 295),
        gift(true, TypeFlyingGift::CoinsAndEnergy, 4000, 2000, 335),
    };
}

}  // namespace nk
