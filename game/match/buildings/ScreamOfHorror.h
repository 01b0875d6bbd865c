#pragma once
#include "engine/core/Subscription.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The scream of horror: the room's door turns invulnerable for a while each time its health
// falls below a share of its maximum (and at once when it already is below).
class ScreamOfHorror final : public SimpleBuilding {
public:
    ScreamOfHorror() : SimpleBuilding(TypeBuilding::ScreamHorror) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;
    void OnDestroy() override;

    int GetDurationSeconds() const { return _durationSeconds; }
    int GetTargetMinPercentHp() const { return _targetMinPercentHp; }

private:
    void OnDoorHp(int hp);

    int _durationSeconds = 0;
    int _targetMinPercentHp = 0;
    bool _lastHpGreaterTarget = true;
    Ref<Door> _door;
    Subscription _subDoorHp;
};

}  // namespace nk
