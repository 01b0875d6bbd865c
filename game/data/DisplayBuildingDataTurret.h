#pragma once
#include <string>

#include "game/data/DisplayBuildingData.h"

namespace nk {

// A turret level's art, with the sprite of its projectile.
class DisplayBuildingDataTurret : public DisplayBuildingData {
public:
    std::string Projectile;
};

}  // namespace nk
