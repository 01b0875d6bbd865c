#pragma once

#include "game/data/BuildingUpgradeData.h"

namespace nk {

// A turret level: damage per shot, range, fire chance, shooting speed and the per-room limit.
class TurretUpgradeData : public BuildingUpgradeData {
public:
    int NumberLevel = 0;
    int Damage = 0;
    int Radius = 0;
    float ChanceFire = 0;
    float Speed = 1;
    int MaxCount = 5;

    CommonBuildingUpgradeData GetCommonData() const override;
};

}  // namespace nk
