#pragma once
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The repair station: heals its owner's door.
class UncleanRepairStation final : public SimpleBuilding {
public:
    UncleanRepairStation() : SimpleBuilding(TypeBuilding::UncleanRepairStation) {}
};

}  // namespace nk
