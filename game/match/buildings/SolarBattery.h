#pragma once
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The solar battery: energy for its owner.
class SolarBattery final : public SimpleBuilding {
public:
    SolarBattery() : SimpleBuilding(TypeBuilding::SolarBattery) {}
};

}  // namespace nk
