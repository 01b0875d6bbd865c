#pragma once
#include <vector>

#include "game/match/TypeBoss.h"

namespace nk {

// One night's tuning, read afresh from the nights table on every lookup.
class GameLevelData {
public:
    float MaxPercentDowngrades = 70;
    int CountReincarnations = 2;
    int TimeNightMinute = 5;
    int RewardWin = 3;
    int RewardLose = 1;
    float MultiplyDamageBoss = 1;
    std::vector<TypeBoss> TypeBosses;

    int TimeNightSecond() const { return TimeNightMinute * 60; }
    // How much less a door suffers per kick when several bosses attack it at once.
    float GetPercentDowngrades(int countAttacking) const {
        return MaxPercentDowngrades / 5 * static_cast<float>(countAttacking - 1);
    }
};

}  // namespace nk
