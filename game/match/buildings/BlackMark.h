#pragma once
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The black mark: widens turrets' range.
class BlackMark final : public SimpleBuilding {
public:
    BlackMark() : SimpleBuilding(TypeBuilding::BlackMark) {}
};

}  // namespace nk
