#pragma once
#include <vector>

#include "game/match/TypeBoss.h"

namespace nk {

class TypeBossExtensions {
public:
    // The playable bosses in enumeration order.
    static const std::vector<TypeBoss>& GetBossTypes();
};

}  // namespace nk
