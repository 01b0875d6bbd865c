#pragma once
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The silence of the lambs: quiets bosses.
class SilenceLambs final : public SimpleBuilding {
public:
    SilenceLambs() : SimpleBuilding(TypeBuilding::SilenceLambs) {}
};

}  // namespace nk
