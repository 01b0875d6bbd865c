#pragma once
#include <memory>

namespace nk {

class BuildingUpgradeData;

// The talent tree; here only its effect on building levels.
class ITalentService {
public:
    virtual ~ITalentService() = default;
    // Applies every owned talent, in the order they were acquired, to the level record (in place)
    // and returns it.
    virtual std::shared_ptr<BuildingUpgradeData> GetUpgradeData(
        std::shared_ptr<BuildingUpgradeData> data) = 0;
};

}  // namespace nk
