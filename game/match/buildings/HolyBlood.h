#pragma once
#include "engine/core/Subscription.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

class Turret;

// Holy blood: the owner's turrets (those built later too) shoot 1.5 times as fast while it stands.
class HolyBlood final : public SimpleBuilding {
public:
    HolyBlood() : SimpleBuilding(TypeBuilding::HolyBlood) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void OnDestroy() override;

    float GetMultiplySpeed() const { return _multiplySpeed; }

private:
    float _multiplySpeed = 1.5f;
    Subscription _subRegisteredTurret;
};

}  // namespace nk
