#pragma once
#include <memory>
#include <vector>

#include "game/economy/ITalentService.h"
#include "game/economy/TalentServiceData.h"

namespace nk {

// A talent service with an empty table that owns nothing, so records come back as they went in.
// It keeps every record it was asked about; tests derive from it to stand in for one operation.
class TalentServicePlaceholder : public ITalentService {
public:
    TalentServicePlaceholder() = default;

    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override;
    ITalent* GetTalent(int) override { return nullptr; }
    const TalentData* GetTalentData(int) const override { return nullptr; }
    TalentServiceData& GetTalentServiceData() override { return _data; }
    int GetCountNights() const override { return 0; }
    void BuyTalent(int) override {}
    bool IsCanBuyTalent(int) const override { return false; }
    bool CheckAvailableTalent(int) const override { return false; }
    bool HasAnyAvailableTalent() const override { return false; }
    void CollectTalent(int) override {}
    std::vector<int> GetNumbersFirstNotBoughtTalent(int) const override { return {}; }

    std::vector<std::shared_ptr<BuildingUpgradeData>> UpgradeDataCalls;

private:
    TalentServiceData _data;
};

}  // namespace nk
