#pragma once
#include <vector>

#include "game/data/MoveAgent.h"

namespace nk {

// The computer-driven survivalists' build order, and the factor on their energy gains.
class AgentSurvivalistData {
public:
    float UntouchableStock = 0;
    std::vector<MoveAgent> MoveAgents;
    // 0: agents gain no energy, so their build order buys with coins only.
    float ResourcesAccumulation = 0;

    AgentSurvivalistData();
};

}  // namespace nk
