#pragma once
#include <memory>

#include "game/data/TranslateObjectData.h"

namespace nk {

class BuildingUpgradeData;

// One talent kind's effect on the level records of its building kind.
class ITalent {
public:
    virtual ~ITalent() = default;
    // Changes a record of its building kind in place and returns it; any other record comes back unchanged.
    virtual std::shared_ptr<BuildingUpgradeData> GetUpgradeData(std::shared_ptr<BuildingUpgradeData> data) = 0;
    virtual void InitTalent(float valuePercent) = 0;
    // Only the description id and its values are set.
    virtual TranslateObjectData GetTranslateObjectData() const = 0;
};

}  // namespace nk
