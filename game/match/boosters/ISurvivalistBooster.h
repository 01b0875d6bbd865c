#pragma once
#include <memory>

#include "game/data/TranslateObjectData.h"

namespace nk {

class BuildingUpgradeData;
class Survivalist;

// A survivalist type's booster: it changes its owner's building levels or answers the kicks on
// its owner's door.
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
    // The name, description and values the character description shows.
    virtual TranslateObjectData GetTranslateData() { return {}; }
};

}  // namespace nk
