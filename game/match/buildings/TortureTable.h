#pragma once
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The torture table: traps bosses.
class TortureTable final : public SimpleBuilding {
public:
    TortureTable() : SimpleBuilding(TypeBuilding::TortureTable) {}
};

}  // namespace nk
