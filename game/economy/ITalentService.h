#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/economy/TalentData.h"

namespace nk {

class BuildingUpgradeData;
class ITalent;
class TalentServiceData;

// The talent tree: owned talents, buying and collecting them, and their effect on building levels.
class ITalentService {
public:
    virtual ~ITalentService() = default;
    // Applies every owned talent, in the order they were acquired, to the level record (in place)
    // and returns it.
    virtual std::shared_ptr<BuildingUpgradeData> GetUpgradeData(
        std::shared_ptr<BuildingUpgradeData> data) = 0;
    // The shared object of that talent's type, initialised with its value; null for an unknown number.
    virtual ITalent* GetTalent(int numberTalent) = 0;
    // Null for an unknown number.
    virtual const TalentData* GetTalentData(int numberTalent) const = 0;
    // The table itself: the remote balance hands it its prices.
    virtual TalentServiceData& GetTalentServiceData() = 0;
    virtual int GetCountNights() const = 0;
    // Spends the price without checking it (the buy window checks IsCanBuyTalent first).
    virtual void BuyTalent(int numberTalent) = 0;
    virtual bool IsCanBuyTalent(int numberTalent) const = 0;
    // Night reached, affordable, not owned, predecessor owned.
    virtual bool CheckAvailableTalent(int numberTalent) const = 0;
    virtual bool HasAnyAvailableTalent() const = 0;
    // For free (a watched ad or an offer's goods).
    virtual void CollectTalent(int numberTalent) = 0;
    // Up to targetCountTalent unowned talent numbers, ascending.
    virtual std::vector<int> GetNumbersFirstNotBoughtTalent(int targetCountTalent) const = 0;

    Event<> BoughtTalent;
    Event<> MaybeAvailableStatus;
};

}  // namespace nk
