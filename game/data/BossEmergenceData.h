#pragma once

#include "game/match/TypeBoss.h"

namespace nk {

// When a boss of a type enters a night.
class BossEmergenceData {
public:
    nk::TypeBoss TypeBoss = nk::TypeBoss::None;
    int TimeEmergence = 0;
};

}  // namespace nk
