#pragma once
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The dark mirror: sends damage back.
class DarkMirror final : public SimpleBuilding {
public:
    DarkMirror() : SimpleBuilding(TypeBuilding::DarkMirror) {}
};

}  // namespace nk
