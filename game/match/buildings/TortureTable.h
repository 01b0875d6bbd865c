#pragma once
#include "engine/core/Subscription.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The torture table: each kick of the room's door arms the boss's trap with the table's chance
// and duration.
class TortureTable final : public SimpleBuilding {
public:
    TortureTable() : SimpleBuilding(TypeBuilding::TortureTable) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;
    void OnDestroy() override;

    float GetChanceTrap() const { return _chanceTrap; }
    float GetDurationTrap() const { return _durationTrap; }

private:
    float _chanceTrap = 0;
    float _durationTrap = 0;
    Subscription _subPreKicked;
};

}  // namespace nk
