#pragma once
#include "engine/core/Subscription.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The terrible crucifixion: a boss that curses the room (each kick of its door) may be stunned.
class TerribleCrucifixion final : public SimpleBuilding {
public:
    TerribleCrucifixion() : SimpleBuilding(TypeBuilding::TerribleCrucifixion) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;
    void OnDestroy() override;

    float GetChanceStun() const { return _chanceStun; }
    float GetDurationStun() const { return _durationStun; }

private:
    float _chanceStun = 0;
    float _durationStun = 0;
    Subscription _subCursed;
};

}  // namespace nk
