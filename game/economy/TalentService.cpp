/*
 * Decides which talents can be bought, buys or grants them, and applies the owned ones to building
 * upgrades. Prices and tree links come from the talent table, while rubies and ownership are read
 * from and written to the stats service, so neither is kept here. A talent number leads to its
 * table entry, whose type picks a shared ITalent object that is set to the entry's value just
 * before use. A successful purchase or grant raises its events last, when listeners can already
 * read the new ownership.
 */
#include "game/economy/TalentService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/IStatsService.h"
#include "game/economy/Talents.h"
#include "game/online/IAdapterAnalyticsService.h"

namespace nk {

// A null table is replaced by an empty one, but the stats service must not be null, since the body
// subscribes to it at once.
TalentService::TalentService(std::shared_ptr<IStatsService> statsService, std::shared_ptr<TalentServiceData> data,
                             std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService)
    : _statsService(std::move(statsService)),
      _data(data ? std::move(data) : std::make_shared<TalentServiceData>()),
      _adapterAnalyticsService(std::move(adapterAnalyticsService)) {
    // One object per type is enough, because GetTalent sets its value at each lookup.
    for (int type = 1; type <= 10; ++type)
        _talentByType[static_cast<TypeTalent>(type)] = MakeTalent(static_cast<TypeTalent>(type));
    // Availability depends on the rubies held, so badges refresh with them.
    _rubiesSubscription = _statsService->CountRubiesChanged.Subscribe([this](int) { MaybeAvailableStatus.Raise(); });
}

// Each owned talent receives the data returned by the one before it, so their effects build on one
// another in the order HasTalents gives.
std::shared_ptr<BuildingUpgradeData> TalentService::GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) {
    for (int number : _statsService->HasTalents()) {
        // A saved number the table no longer holds changes nothing.
        if (ITalent* talent = GetTalent(number)) data = talent->GetUpgradeData(std::move(data));
    }
    return data;
}

ITalent* TalentService::GetTalent(int numberTalent) {
    const TalentData* data = GetTalentData(numberTalent);
    if (!data) return nullptr;
    const auto it = _talentByType.find(data->TypeTalent);
    if (it == _talentByType.end() || !it->second) return nullptr;
    // Talents of one type share this object. After a lookup with value 5 and another with value
    // 10, both returned pointers lead to the object holding 10, so use the result before asking
    // for the next.
    it->second->InitTalent(data->Value);
    return it->second.get();
}

const TalentData* TalentService::GetTalentData(int numberTalent) const {
    return _data->GetTalentData(numberTalent);
}

// Compares the price alone; CheckAvailableTalent also looks at the night, the ownership and the
// predecessor.
bool TalentService::IsCanBuyTalent(int numberTalent) const {
    const TalentData* data = GetTalentData(numberTalent);
    return data && _statsService->CountRubies() >= data->PriceRubies;
}

bool TalentService::CheckAvailableTalent(int numberTalent) const {
    const TalentData* data = GetTalentData(numberTalent);
    const NightTalentData* night = _data->GetNightByNumberTalent(numberTalent);
    if (!data || !night) return false;
    // A talent of night 3 opens at user level 3.
    if (_statsService->CurrentLevelUser() < night->NumberNight) return false;
    if (_statsService->CountRubies() < data->PriceRubies) return false;
    if (_statsService->IsHasTalent(numberTalent)) return false;
    // With no predecessor (-1) the talent is open at once; otherwise the predecessor must be
    // owned.
    return data->PreviousNumberTalent == -1 || _statsService->IsHasTalent(data->PreviousNumberTalent);
}

bool TalentService::HasAnyAvailableTalent() const {
    for (const auto& night : _data->NightTalentDatas)
        for (const auto& talent : night.TalentDatas)
            if (CheckAvailableTalent(talent.NumberTalent)) return true;
    return false;
}

void TalentService::BuyTalent(int numberTalent) {
    // Rubies are only spent on a talent the player may buy now: never twice, never into debt.
    if (!CheckAvailableTalent(numberTalent)) {
        Log::Warning(Str("talents: talent ", numberTalent, " cannot be bought now"));
        return;
    }
    // A price of 30 is passed as -30. The lookup cannot give null here, because
    // CheckAvailableTalent has already refused unknown numbers.
    _statsService->IncCountRubies(-GetTalentData(numberTalent)->PriceRubies);
    _statsService->CollectTalent(numberTalent);
    if (_adapterAnalyticsService) _adapterAnalyticsService->SendBuyingTalent(numberTalent);
    BoughtTalent.Raise();
    MaybeAvailableStatus.Raise();
}

// Grants a talent without payment: price, night and predecessor are not checked, and no purchase
// is sent to analytics.
void TalentService::CollectTalent(int numberTalent) {
    if (!GetTalentData(numberTalent) || _statsService->IsHasTalent(numberTalent)) {
        Log::Warning(Str("talents: talent ", numberTalent, " is unknown or owned; not collected"));
        return;
    }
    _statsService->CollectTalent(numberTalent);
    BoughtTalent.Raise();
    MaybeAvailableStatus.Raise();
}

// Takes the smallest numbers not yet owned, whether or not they can be bought now. With talents 1
// to 5, number 2 owned and a target of 3, the result is 1, 3, 4. It is shorter when too few
// remain, and empty for a target of 0 or less.
std::vector<int> TalentService::GetNumbersFirstNotBoughtTalent(int targetCountTalent) const {
    std::vector<int> numbers;
    for (const auto& talent : _data->GetAllTalents()) numbers.push_back(talent.NumberTalent);
    std::sort(numbers.begin(), numbers.end());
    std::vector<int> result;
    for (int number : numbers) {
        if (static_cast<int>(result.size()) >= targetCountTalent) break;
        if (!_statsService->IsHasTalent(number)) result.push_back(number);
    }
    return result;
}

}  // namespace nk
