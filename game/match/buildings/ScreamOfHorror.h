#pragma once
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The scream of horror: scares bosses off.
class ScreamOfHorror final : public SimpleBuilding {
public:
    ScreamOfHorror() : SimpleBuilding(TypeBuilding::ScreamHorror) {}
};

}  // namespace nk
