#pragma once
#include "engine/core/Subscription.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

// The devilish shocker: a boss that kicks the room's door attacks slower until 2 s after its
// last kick.
class DevilishShocker final : public SimpleBuilding {
public:
    DevilishShocker() : SimpleBuilding(TypeBuilding::DevilishShocker) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;
    void OnDestroy() override;

    int GetSlowdownPercent() const { return _slowdownPercent; }

private:
    Ref<Door> _door;
    int _slowdownPercent = 0;
    Subscription _subPreKicked;
};

}  // namespace nk
