#pragma once
#include <vector>

#include "engine/core/Subscription.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

class Boss;

// The seal of darkness: a weakened boss (health share at most the target) deals only a part of
// its damage to the room's door. The factor is put on at the kick's start and taken off at its
// end; a kick that never ends (stopped by a reflection, a mirror, a shield) is undone at the
// boss's next kick or when the seal goes, so the boss's damage factor never drifts.
class SealOfDarkness final : public SimpleBuilding {
public:
    SealOfDarkness() : SimpleBuilding(TypeBuilding::SealOfDarkness) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;
    void OnDestroy() override;

    float GetTargetPercentHp() const { return _targetPercentHp; }
    float GetPercentDamageBoss() const { return _percentDamageBoss; }

private:
    struct Applied {
        Ref<Boss> boss;
        float factor;
    };
    void OnPreKicked(Boss& boss);
    void Undo(Boss& boss);

    Ref<Door> _door;
    float _targetPercentHp = 0;
    float _percentDamageBoss = 0;
    std::vector<Applied> _applied;
    Subscription _subPreKicked, _subKicked;
};

}  // namespace nk
