/*
 * Declares the rewards service that sits between the saved record, the clock, the reward table and
 * the player's stats. Callers ask what is ready, then collect; the event they listen to is
 * inherited from the interface.
 */
#pragma once
#include <memory>

#include "game/economy/IDailyRewardsService.h"

namespace nk {

class DailyRewardsServiceData;
class IGlobalTimeService;
class ILoadSaveService;
class IStaticDataService;
class IStatsService;

class DailyRewardsService final : public IDailyRewardsService {
public:
    // The day number after which the track is finished, whatever the asset's length.
    static constexpr int64_t kLastDay = 6;

    DailyRewardsService(std::shared_ptr<IGlobalTimeService> globalTimeService,
                        std::shared_ptr<ILoadSaveService> loadSaveService,
                        std::shared_ptr<IStaticDataService> staticDataService,
                        std::shared_ptr<DailyRewardsServiceData> dailyRewardsServiceData,
                        std::shared_ptr<IStatsService> statsService);

    // Returns a day from 1 to kLastDay, or -1 when nothing can be taken now.
    int64_t GetReadyNumberReward_f() const override;
    // Returns by value, so changes made by the caller do not reach the table.
    DailyRewardData GetDailyRewardData(int number) const override;
    int GetCountDays() const override;
    // Empty, with nothing paid, when the multiplier is below 1 or no day is ready. Otherwise the
    // result carries the unmultiplied count.
    std::optional<DailyRewardData> CollectCurrentReward(int multiply) override;
    std::optional<DailyRewardData> GetCurrentDailyRewardData() const override;
    // The saved number as it stands, with no range check.
    int64_t GetLastCollectedReward() const override;

private:
    // Whole days from 0001-01-01 to the network-corrected local date.
    int64_t Today() const;

    std::shared_ptr<IGlobalTimeService> _globalTimeService;
    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<DailyRewardsServiceData> _dailyRewardsServiceData;
    std::shared_ptr<IStatsService> _statsService;
};

}  // namespace nk
