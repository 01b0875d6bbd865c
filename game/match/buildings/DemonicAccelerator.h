#pragma once
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The demonic accelerator: speeds turrets up.
class DemonicAccelerator final : public SimpleBuilding {
public:
    DemonicAccelerator() : SimpleBuilding(TypeBuilding::DemonicAccelerator) {}
};

}  // namespace nk
