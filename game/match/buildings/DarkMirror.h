#pragma once
#include "engine/core/Subscription.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The dark mirror: each kick of the room's door costs the boss a percent of its maximum health
// before the door takes the hit.
class DarkMirror final : public SimpleBuilding {
public:
    DarkMirror() : SimpleBuilding(TypeBuilding::DarkMirror) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;
    void OnDestroy() override;

    float GetDecPercentHpBoss() const { return _decPercentHpBoss; }

private:
    float _decPercentHpBoss = 0;
    Ref<Door> _door;
    Subscription _subPreKicked;
};

}  // namespace nk
