#pragma once
#include <vector>

#include "engine/core/Subscription.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

class Turret;

// The black mark: widens the range of the owner's turrets (those built later too) by its
// level's percent while it stands.
class BlackMark final : public SimpleBuilding {
public:
    BlackMark() : SimpleBuilding(TypeBuilding::BlackMark) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;
    void OnDestroy() override;

    // The range factor it gives a turret: (100 + the level's percent) / 100.
    float GetMultipleRadius() const { return _multipleRadius; }

private:
    struct Given {
        Ref<Turret> turret;
        float factor;
    };
    void Apply(Turret& turret);

    float _multipleRadius = 1.2f;
    // What each turret received: a later level changes the factor for new turrets only, and the
    // removal takes back exactly what was given.
    std::vector<Given> _given;
    Subscription _subRegisteredTurret;
};

}  // namespace nk
