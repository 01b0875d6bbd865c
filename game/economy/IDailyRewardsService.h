#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Event.h"
#include "game/economy/DailyRewardData.h"

namespace nk {

// The daily reward track: six rewards, one per calendar day of the network clock, in order, once
// per install.
class IDailyRewardsService {
public:
    virtual ~IDailyRewardsService() = default;

    // Raised after each collection with the day collected.
    Event<DailyRewardData> CollectedDailyReward;

    // The day number ready to collect, or -1.
    virtual int64_t GetReadyNumberReward_f() const = 0;
    // Day `number` (1-based); throws when there is no such day.
    virtual DailyRewardData GetDailyRewardData(int number) const = 0;
    virtual int GetCountDays() const = 0;
    // Grants the ready day multiply times over and stamps today. Empty, granting nothing, when no
    // day is ready or multiply is below 1.
    virtual std::optional<DailyRewardData> CollectCurrentReward(int multiply) = 0;
    // The ready day's data; empty when none is ready.
    virtual std::optional<DailyRewardData> GetCurrentDailyRewardData() const = 0;
    virtual int64_t GetLastCollectedReward() const = 0;
};

}  // namespace nk
