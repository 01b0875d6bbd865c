#pragma once
#include <string>

#include "game/match/TypeBoss.h"

namespace nk {

// The art of one boss type (resource names).
class DisplayBossData {
public:
    TypeBoss BossType = TypeBoss::None;
    std::string Object;
    std::string IconFace;
    std::string IconAll;
    std::string AnimationDisplay;
    std::string AnimationDisplayUI;
};

}  // namespace nk
