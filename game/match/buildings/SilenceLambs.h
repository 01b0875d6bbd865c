#pragma once
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"
#include "game/match/buildings/SimpleBuilding.h"

namespace nk {

class Boss;

// The silence of the lambs: every interval it listens to the room's door for one second; each
// boss that kicked it then loses its skill for a while.
class SilenceLambs final : public SimpleBuilding {
public:
    static constexpr float ListenSeconds = 1;

    SilenceLambs() : SimpleBuilding(TypeBuilding::SilenceLambs) {}

    void Run(Survivalist* survivalist, FloorTileRoom* floorTile) override;
    void UpdateByCurrentLevel() override;
    void OnDestroy() override;

    int GetTimeIntervalSilence() const { return _timeIntervalSilence; }
    int GetTimeSilence() const { return _timeSilence; }
    bool IsListening() const { return _subKicked.Active(); }

private:
    void StartListening();
    void EndListening();

    int _timeIntervalSilence = 10;
    int _timeSilence = 2;
    Ref<Door> _door;
    std::vector<Ref<Boss>> _currentAttackedBoss;
    Subscription _subKicked;
    std::shared_ptr<TimerQueue::Entry> _subInterval;
    std::shared_ptr<TimerQueue::Entry> _subListenEnd;
};

}  // namespace nk
