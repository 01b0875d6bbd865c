#pragma once
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

class Turret;

// The demonic accelerator: once a second each of the owner's turrets shoots faster the deeper
// its nearest boss stands inside its range (x 1.1 per whole range unit).
class DemonicAccelerator final : public SimpleBuilding {
public:
    DemonicAccelerator() : SimpleBuilding(TypeBuilding::DemonicAccelerator) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void OnDestroy() override;

    // The factor the turret carries now (1 when none).
    float GetFactor(const Turret& turret) const;

private:
    struct Carried {
        Ref<Turret> turret;
        float factor;
    };
    void Tick();
    void Forget(Turret& turret);

    float _deltaStepMultiplySpeed = 1.1f;
    std::vector<Ref<Turret>> _currentTurrets;
    std::vector<Carried> _currentMultiplySpeedTurrets;
    Subscription _subRegisteredTurret, _subUnRegisteredTurret;
    std::shared_ptr<TimerQueue::Entry> _subInterval;
};

}  // namespace nk
