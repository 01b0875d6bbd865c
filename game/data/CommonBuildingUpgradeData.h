#pragma once
#include <optional>
#include <string>

#include "game/data/Condition.h"
#include "game/data/PriceBuilding.h"
#include "game/data/TranslateObjectData.h"

namespace nk {

// A building level as the create and upgrade windows show it.
class CommonBuildingUpgradeData {
public:
    std::string Image;
    int PriceCoins = 0;
    int FirstValue = 0;
    int SecondValue = 0;
    int RewardRemove = 0;
    int PriceEnergy = 0;
    std::string NameBuilding;
    std::optional<nk::Condition> Condition;
    int NumberLevel = 0;
    // -1: no limit per room.
    int MaxCount = -1;
    nk::TranslateObjectData TranslateObjectData;

    PriceBuilding GetPrice() const { return PriceBuilding(PriceCoins, PriceEnergy); }
};

}  // namespace nk
