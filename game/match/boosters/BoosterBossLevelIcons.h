#pragma once
#include <string>
#include <vector>

#include "game/match/boosters/TypeBoosterLevelBoss.h"

namespace nk {

// The level boosters' icons, one list per kind in level order.
struct BoosterBossLevelIcons {
    std::vector<std::string> DefenseBoosters;
    std::vector<std::string> AttackBoosters;
    std::vector<std::string> SpeedBoosters;

    // The game's own icons.
    static BoosterBossLevelIcons Default();
    // Empty for a level outside the list.
    std::string GetSprite(TypeBoosterLevelBoss type, int numberLevel) const;
};

}  // namespace nk
