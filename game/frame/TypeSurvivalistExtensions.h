#pragma once
#include <vector>

#include "game/match/SurvivalistType.h"

namespace nk {

class TypeSurvivalistExtensions {
public:
    // The playable survivalists in enumeration order.
    static const std::vector<SurvivalistType>& GetSurvivalistTypes();
};

}  // namespace nk
