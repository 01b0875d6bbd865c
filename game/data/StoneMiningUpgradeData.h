#pragma once

#include "game/data/BuildingUpgradeData.h"
#include "game/data/StoneMiningType.h"

namespace nk {

// A stone mine level: the coins it digs each second (kept with its fraction).
class StoneMiningUpgradeData : public BuildingUpgradeData {
public:
    int NumberLevel = 0;
    float CoinPerSecond = 0;

    CommonBuildingUpgradeData GetCommonData() const override;
    StoneMiningType GetStoneMiningType() const { return _type; }

private:
    friend class StoneMiningData;
    StoneMiningType _type = StoneMiningType::None;
};

}  // namespace nk
