/*
 * Holds the player's saved progress as plain values; the defaults describe a new player, who
 * starts with survivalist 1 owned and selected.
 */
#pragma once
#include <string>
#include <vector>

#include "game/data/BossCardData.h"
#include "game/data/DailyRewardUserData.h"

namespace nk {

// The player's values and counters.
struct StatsUserData {
    int CountAttempt = 3;
    int CountRubies = 0;
    std::vector<BossCardData> CountBossCards;
    int CountSkipAds = 0;
    std::string UserName = "default";
    int CurrentSurvivalist = 1;
    // 0 means no boss. Defaults and setters keep one of survivalist and boss at 0.
    int CurrentBoss = 0;
    std::vector<int> HasSurvivalists{1};
    int CurrentLevelUser = 1;
    std::vector<int> HasTalents;
    DailyRewardUserData DailyReward;
    int CountNights = 0;
    std::vector<int> PlayedChildren;
    bool CurrentSelectedBossIsAds = false;
    int CountCups = 0;
    std::string CountyIso;

    // Not stored.
    int CountAllBossCards() const {
        int sum = 0;
        for (const auto& card : CountBossCards) sum += card.CountCard;
        return sum;
    }
    // Compares member by member, so the nested types need their own equality.
    bool operator==(const StatsUserData&) const = default;
};

}  // namespace nk
