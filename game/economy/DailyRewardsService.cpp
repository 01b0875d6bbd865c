/*
 * Decides which daily reward can be taken and pays it out. The state is two saved fields, the last
 * collected day number and the calendar day of that collection, and readiness is worked out from
 * them on each call. Collecting pays through the stats service, updates the record, saves, and
 * then tells listeners. Reward contents come from the data object, whose length may differ from
 * the fixed end of the track.
 */
#include "game/economy/DailyRewardsService.h"

#include <stdexcept>

#include "game/data/IGlobalTimeService.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/IStatsService.h"
#include "game/data/UserData.h"
#include "game/economy/DailyRewardsServiceData.h"

namespace nk {

DailyRewardsService::DailyRewardsService(std::shared_ptr<IGlobalTimeService> globalTimeService,
                                         std::shared_ptr<ILoadSaveService> loadSaveService,
                                         std::shared_ptr<IStaticDataService> staticDataService,
                                         std::shared_ptr<DailyRewardsServiceData> dailyRewardsServiceData,
                                         std::shared_ptr<IStatsService> statsService)
    : _globalTimeService(std::move(globalTimeService)),
      _loadSaveService(std::move(loadSaveService)),
      _staticDataService(std::move(staticDataService)),
      _dailyRewardsServiceData(std::move(dailyRewardsServiceData)),
      _statsService(std::move(statsService)) {
    // Fails at construction because the methods below use these four pointers without testing
    // them.
    if (!_globalTimeService || !_loadSaveService || !_dailyRewardsServiceData || !_statsService)
        throw std::invalid_argument("the daily rewards service needs its clock, save, data and stats");
}

int64_t DailyRewardsService::Today() const {
    return _globalTimeService->GetCurrentDateTime().TotalDays();
}

// Gives the collectable day, or -1 for none. With day 2 collected on calendar day 100, the answer
// on day 101 is 3, and on day 100 still -1. Missed days cost nothing: on day 110 it is 3 as well.
int64_t DailyRewardsService::GetReadyNumberReward_f() const {
    const auto& record = _loadSaveService->UserData().StatsUserData.DailyReward;
    // A number below 0 cannot come from a collection: the track starts again at day 1 rather than
    // skipping ahead. One past the last day is finished for good.
    if (record.LastCollectedNumber <= 0) return 1;
    // Tested before the date, so no later day can reopen a finished track.
    if (record.LastCollectedNumber >= kLastDay) return -1;
    // A stamp ahead of today (the clock went back) waits until the clock passes it.
    if (record.LastDayCollected < Today()) return record.LastCollectedNumber + 1;
    return -1;
}

// Throws std::out_of_range for a number outside the table; GetCurrentDailyRewardData checks the
// range first.
DailyRewardData DailyRewardsService::GetDailyRewardData(int number) const {
    return _dailyRewardsServiceData->GetRewardData(number);
}

int DailyRewardsService::GetCountDays() const {
    return static_cast<int>(_dailyRewardsServiceData->DailyRewardDatas.size());
}

std::optional<DailyRewardData> DailyRewardsService::GetCurrentDailyRewardData() const {
    const int64_t ready = GetReadyNumberReward_f();
    // Covers the -1 answer and also a table shorter than the track: with four entries, a ready day
    // 5 yields nothing.
    if (ready < 1 || ready > GetCountDays()) return std::nullopt;
    return GetDailyRewardData(static_cast<int>(ready));
}

std::optional<DailyRewardData> DailyRewardsService::CollectCurrentReward(int multiply) {
    if (multiply < 1) return std::nullopt;
    // This is a copy, so the stats calls below cannot change the reward halfway through.
    const auto data = GetCurrentDailyRewardData();
    if (!data) return std::nullopt;
    // Only the payout is multiplied. With a multiplier of 3 and a Count of 5, 15 are paid, while
    // the returned and raised data still say 5.
    const int count = multiply * data->Count;
    switch (data->TypeReward) {
        case TypeDailyReward::Rubies:
            _statsService->IncCountRubies(count);
            break;
        case TypeDailyReward::SkipAds:
            _statsService->IncCountSkipAds(count);
            break;
        case TypeDailyReward::CardsBoss:
            _statsService->IncCountBossCard(data->TypeBoss, count);
            break;
        case TypeDailyReward::Attempts:
            _statsService->IncCountAttempt(count);
            break;
    }
    // The stats calls save too; the record is read afresh after them.
    auto& record = _loadSaveService->UserData().StatsUserData.DailyReward;
    // Both fields must change together: the number selects the next day and the stamp holds it
    // back until the date moves on.
    record.LastDayCollected = Today();
    record.LastCollectedNumber = data->NumberDay_f;
    _loadSaveService->Save();
    // Raised last, because the listening tiles and buttons query this service again at once and
    // must find the new record.
    CollectedDailyReward.Raise(*data);
    return data;
}

int64_t DailyRewardsService::GetLastCollectedReward() const {
    return _loadSaveService->UserData().StatsUserData.DailyReward.LastCollectedNumber;
}

}  // namespace nk
