#pragma once
#include "game/data/StoneMiningType.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// A stone mine; its four grades share the template and differ by ore.
class StoneMining final : public SimpleBuilding {
public:
    StoneMining() : SimpleBuilding(TypeBuilding::StoneMiningCopper) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void Run(Survivalist* survivalist, FloorTileRoom* floorTile, StoneMiningType stoneMiningType);

    StoneMiningType GetStoneMiningType() const { return _stoneMiningType; }

private:
    StoneMiningType _stoneMiningType = StoneMiningType::Copper;
};

}  // namespace nk
