/*
 * Spawns the night's bosses at one point, passes on their lost lives and reports once when none is
 * left. RunInstBosses fills _currentBosses and starts a check on each frame; a boss's death only
 * takes it off that list, and the next check that finds the list empty raises AllBossesKilled. A
 * boss given to RegisterMineBoss shares the life events but never enters the list.
 */
#include "game/match/AgentBossesFactory.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/match/Boss.h"
#include "game/match/IGameFactoryService.h"

namespace nk {

AgentBossesFactory::AgentBossesFactory(std::shared_ptr<NextLevelGameData> nextLevelGameData,
                                       std::shared_ptr<IGameFactoryService> gameFactoryService,
                                       Vector3 positionSpawn)
    : _nextLevelGameData(std::move(nextLevelGameData)),
      _gameFactoryService(std::move(gameFactoryService)),
      _positionSpawn(positionSpawn) {}

AgentBossesFactory::~AgentBossesFactory() = default;

float AgentBossesFactory::TimeFactory() const {
    // The division is done in double, then narrowed: 12,500,000 microseconds with a StartTime of
    // 10 give 2.5.
    return static_cast<float>(static_cast<double>(Engine::Current().TimeMicros()) / 1e6) - StartTime;
}

std::vector<Boss*> AgentBossesFactory::CurrentBosses() const {
    std::vector<Boss*> out;
    for (const auto& boss : _currentBosses)
        if (Boss* b = boss.Get()) out.push_back(b);
    return out;
}

void AgentBossesFactory::RunInstBosses() {
    Engine& engine = Engine::Current();
    StartTime = static_cast<float>(static_cast<double>(engine.TimeMicros()) / 1e6);
    _currentBosses.clear();
    if (_nextLevelGameData) {
        for (TypeBoss type : _nextLevelGameData->LastGeneratedBosses) {
            Boss* boss = _gameFactoryService->CreateBoss(_positionSpawn);
            boss->RunAgent(type);
            _currentBosses.emplace_back(boss);
            Watch(*boss, true);
        }
    }
    // The watch begins with the next frame, so a night without bosses ends one frame after their time.
    const int firstFrame = engine.FrameCount() + 1;
    // Called in frame 100, the check first runs in frame 101.
    _subEveryUpdate = engine.EveryUpdate.Subscribe([this, firstFrame](int64_t frame) {
        if (frame < firstFrame) return;
        CheckAllKilled();
    });
}

void AgentBossesFactory::RegisterMineBoss(Boss& mineBoss) {
    Watch(mineBoss, false);
}

void AgentBossesFactory::Watch(Boss& boss, bool countsForAll) {
    Boss* raw = &boss;
    // The plain pointer is used only while that boss raises its own event, when it still exists.
    _subBosses.Add(boss.Reincarnation.Subscribe([this, raw] { BossDecCountLife.Raise(raw->GetTypeBoss()); }));
    _subBosses.Add(boss.Death.Subscribe([this, raw, countsForAll] {
        BossDecCountLife.Raise(raw->GetTypeBoss());
        if (countsForAll)
            std::erase_if(_currentBosses, [raw](const Ref<Boss>& b) { return !b || b.Get() == raw; });
    }));
}

void AgentBossesFactory::CheckAllKilled() {
    // A boss whose object went without its death event counts as gone.
    std::erase_if(_currentBosses, [](const Ref<Boss>& b) { return !b; });
    if (!_currentBosses.empty()) return;
    // Unsubscribing before the event is raised keeps it to one report per run.
    _subEveryUpdate.Dispose();
    AllBossesKilled.Raise();
}

}  // namespace nk
