#pragma once
#include <string>

#include "game/economy/TypeDailyReward.h"
#include "game/match/TypeBoss.h"

namespace nk {

// One day of the daily reward track.
struct DailyRewardData {
    int NumberDay_f = 1;
    TypeDailyReward TypeReward = TypeDailyReward::Rubies;
    int Count = 0;
    nk::TypeBoss TypeBoss = nk::TypeBoss::None;  // for boss cards
    std::string Icon;                            // filled on lookup
};

}  // namespace nk
