#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

class Door;

// The unclean repair station: heals a percent of the room door's maximum health each second.
class UncleanRepairStation final : public SimpleBuilding {
public:
    UncleanRepairStation() : SimpleBuilding(TypeBuilding::UncleanRepairStation) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;
    void OnDestroy() override;

    float GetIncPercentHp() const { return _incPercentHp; }

private:
    float _incPercentHp = 2;
    Ref<Door> _door;
    std::shared_ptr<TimerQueue::Entry> _subInterval;
};

}  // namespace nk
