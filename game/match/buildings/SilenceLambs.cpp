/*
 * Samples who kicks the room's door in short repeating windows and silences those bosses when a
 * window closes. A repeating timer opens the window with StartListening, a one-shot timer closes
 * it with EndListening, and the Kicked subscription lives only in between. That subscription is
 * also what IsListening reports, so it must be disposed whenever listening stops.
 */
#include "game/match/buildings/SilenceLambs.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/data/SilenceLambsUpgradeData.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"

namespace nk {

void SilenceLambs::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    SimpleBuilding::Run(survivalist, floorTile);
    // With an interval of 10 the windows run from second 10 to 11, 20 to 21 and so on, counted
    // from here; an interval of 0 or less is raised to 1.
    _door = RoomDoor();
    // The period stays the one it started with, whatever later levels say.
    _subInterval = Every(static_cast<float>(std::max(_timeIntervalSilence, 1)), [this] { StartListening(); });
}

void SilenceLambs::StartListening() {
    Cancel(_subListenEnd);
    _subKicked.Dispose();
    _currentAttackedBoss.clear();
    Door* door = _door.Get();
    if (!door) return;
    _subKicked = door->Kicked.Subscribe([this](Boss& boss) {
        // A boss that kicks several times in one window is listed once, so it is silenced once.
        if (std::none_of(_currentAttackedBoss.begin(), _currentAttackedBoss.end(),
                         [&](const Ref<Boss>& b) { return b == &boss; }))
            _currentAttackedBoss.emplace_back(boss);
    });
    Engine& engine = Engine::Current();
    _subListenEnd = engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(ListenSeconds),
                                                 [this] { EndListening(); });
}

void SilenceLambs::EndListening() {
    _subListenEnd.reset();
    _subKicked.Dispose();
    // The list is moved out before the bosses are called, so the member is already empty for the
    // next window.
    auto bosses = std::move(_currentAttackedBoss);
    _currentAttackedBoss.clear();
    for (const Ref<Boss>& boss : bosses)
        if (Boss* b = boss.Get()) b->DeactivateSkillDelay(_timeSilence);
}

void SilenceLambs::UpdateByCurrentLevel() {
    SimpleBuilding::UpdateByCurrentLevel();
    if (auto record = LevelRecord<SilenceLambsUpgradeData>())
        _timeIntervalSilence = record->TimeIntervalSilence;
}

void SilenceLambs::OnDestroy() {
    SimpleBuilding::OnDestroy();
    // Both timers must go: the first would open new windows, the second would still silence
    // bosses.
    Cancel(_subInterval);
    Cancel(_subListenEnd);
    _subKicked.Dispose();
}

}  // namespace nk
