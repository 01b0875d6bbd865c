#pragma once
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The devilish shocker: slows bosses' kicks.
class DevilishShocker final : public SimpleBuilding {
public:
    DevilishShocker() : SimpleBuilding(TypeBuilding::DevilishShocker) {}
};

}  // namespace nk
