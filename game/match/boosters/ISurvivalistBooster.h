#pragma once
#include <memory>

namespace nk {

class BuildingUpgradeData;

// A survivalist type's booster; here only its effect on building levels.
class ISurvivalistBooster {
public:
    virtual ~ISurvivalistBooster() = default;
    // Changes a level record of the kinds it boosts in place and returns it; others come back
    // unchanged.
    virtual std::shared_ptr<BuildingUpgradeData> GetUpgradeData(
        std::shared_ptr<BuildingUpgradeData> data) = 0;
};

}  // namespace nk
