#pragma once
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The sinister ATM: turret shots pay coins.
class SinisterATM final : public SimpleBuilding {
public:
    SinisterATM() : SimpleBuilding(TypeBuilding::SinisterATM) {}
};

}  // namespace nk
