#pragma once
#include <map>
#include <memory>
#include <vector>

#include "game/match/boosters/IBoostersService.h"
#include "game/match/boosters/SurvivalistBoosterPlaceholder.h"

namespace nk {

// Stands in for the boosters service until it is built: one do-nothing booster per survivalist
// type, shared for the run like the real ones; it records which types were asked for.
class BoostersServicePlaceholder final : public IBoostersService {
public:
    BoostersServicePlaceholder();

    std::shared_ptr<ISurvivalistBooster> GetSurvivalistBooster(SurvivalistType type) override;
    std::shared_ptr<SurvivalistBoosterPlaceholder> PlaceholderBooster(SurvivalistType type) const;

    std::vector<SurvivalistType> SurvivalistBoosterCalls;

private:
    std::map<SurvivalistType, std::shared_ptr<SurvivalistBoosterPlaceholder>> _boosterSurvivalistByType;
};

}  // namespace nk
