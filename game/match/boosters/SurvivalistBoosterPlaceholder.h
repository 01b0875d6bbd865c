#pragma once
#include <memory>
#include <vector>

#include "game/match/SurvivalistType.h"
#include "game/match/boosters/ISurvivalistBooster.h"

namespace nk {

// A survivalist booster for tests: changes nothing and keeps every record it was asked about.
class SurvivalistBoosterPlaceholder final : public ISurvivalistBooster {
public:
    explicit SurvivalistBoosterPlaceholder(SurvivalistType type) : _type(type) {}

    std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) override;
    SurvivalistType Type() const { return _type; }

    std::vector<std::shared_ptr<BuildingUpgradeData>> UpgradeDataCalls;

private:
    SurvivalistType _type;
};

}  // namespace nk
