#pragma once

#include "game/data/TypeBuilding.h"
#include "game/data/TypeMove.h"

namespace nk {

// One move of the build order: create or upgrade a building of a kind.
class MoveAgent {
public:
    nk::TypeMove TypeMove = nk::TypeMove::Upgrade;
    nk::TypeBuilding TypeBuilding = nk::TypeBuilding::None;

    MoveAgent() = default;
    MoveAgent(nk::TypeMove typeMove, nk::TypeBuilding typeBuilding)
        : TypeMove(typeMove), TypeBuilding(typeBuilding) {}
    bool operator==(const MoveAgent&) const = default;
};

}  // namespace nk
