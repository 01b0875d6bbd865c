#pragma once
#include "game/match/buildings/BuildingBase.h"

namespace nk {

// A building kind that so far only stands, levels up and can be kicked: its data and its model,
// no effect of its own yet.
class SimpleBuilding : public BuildingBase {
public:
    explicit SimpleBuilding(TypeBuilding typeBuilding) : _typeBuilding(typeBuilding) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;

    TypeBuilding GetKind() const { return _typeBuilding; }

protected:
    TypeBuilding _typeBuilding;
};

}  // namespace nk
