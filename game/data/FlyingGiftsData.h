#pragma once
#include <vector>

#include "game/data/FlyingGiftData.h"

namespace nk {

// The night's gift schedule, in the order the gifts appear.
class FlyingGiftsData {
public:
    std::vector<FlyingGiftData> FlyingGiftDatas;

    FlyingGiftsData();
};

}  // namespace nk
