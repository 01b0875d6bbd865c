#pragma once
#include <memory>

namespace nk {

class BuildingUpgradeData;
class Survivalist;

// A survivalist type's booster; here only its effect on building levels.
class ISurvivalistBooster {
public:
    virtual ~ISurvivalistBooster() = default;
    // Starts the booster's effect on a survivalist of its type; Deactivate ends it.
    virtual void Activate(Survivalist&) {}
    virtual void Deactivate() {}
    // Changes a level record of the kinds it boosts in place and returns it; others come back
    // unchanged.
    virtual std::shared_ptr<BuildingUpgradeData> GetUpgradeData(
        std::shared_ptr<BuildingUpgradeData> data) = 0;
};

}  // namespace nk
