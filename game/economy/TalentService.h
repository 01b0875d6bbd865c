#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"
#include "game/economy/ITalent.h"
#include "game/economy/ITalentService.h"
#include "game/economy/TalentServiceData.h"

namespace nk {

class IStatsService;
class IAdapterAnalyticsService;

// Unused multipliers kept with the service.
struct TalentsUserData {
    float MultiplyMaxHp = 1;
    float MultiplyDamageTurret = 1;
    float MultiplySpeedTurret = 1;
};

// The talent tree over the editor table; ownership lives in the player's statistics.
class TalentService final : public ITalentService {
public:
    TalentService(std::shared_ptr<IStatsService> statsService, std::shared_ptr<TalentServiceData> data,
                  std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService);

    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override;
    ITalent* GetTalent(int numberTalent) override;
    const TalentData* GetTalentData(int numberTalent) const override;
    TalentServiceData& GetTalentServiceData() override { return *_data; }
    int GetCountNights() const override { return static_cast<int>(_data->NightTalentDatas.size()); }
    void BuyTalent(int numberTalent) override;
    bool IsCanBuyTalent(int numberTalent) const override;
    bool CheckAvailableTalent(int numberTalent) const override;
    bool HasAnyAvailableTalent() const override;
    void CollectTalent(int numberTalent) override;
    std::vector<int> GetNumbersFirstNotBoughtTalent(int targetCountTalent) const override;

    TalentsUserData UserData;

private:
    // Owning a talent twice would apply it twice, so a second purchase or collection is refused.
    bool Acquire(int numberTalent);

    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<TalentServiceData> _data;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
    std::map<TypeTalent, std::unique_ptr<ITalent>> _talentByType;
    Subscription _rubiesSubscription;
};

}  // namespace nk
