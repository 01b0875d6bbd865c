#pragma once
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The seal of darkness: weakens bosses.
class SealOfDarkness final : public SimpleBuilding {
public:
    SealOfDarkness() : SimpleBuilding(TypeBuilding::SealOfDarkness) {}
};

}  // namespace nk
