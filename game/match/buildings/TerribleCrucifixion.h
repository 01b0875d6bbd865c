#pragma once
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The terrible crucifixion: hurts bosses at the door.
class TerribleCrucifixion final : public SimpleBuilding {
public:
    TerribleCrucifixion() : SimpleBuilding(TypeBuilding::TerribleCrucifixion) {}
};

}  // namespace nk
