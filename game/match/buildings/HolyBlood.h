#pragma once
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The holy blood: speeds turrets up.
class HolyBlood final : public SimpleBuilding {
public:
    HolyBlood() : SimpleBuilding(TypeBuilding::HolyBlood) {}
};

}  // namespace nk
