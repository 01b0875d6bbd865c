#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/match/NextLevelGameData.h"
#include "game/match/TypeBoss.h"

namespace nk {

class Boss;
class IGameFactoryService;

// Spawns one night's computer-driven bosses together and tells when every one is dead. Made
// afresh for each night by the match core.
class AgentBossesFactory {
public:
    AgentBossesFactory(std::shared_ptr<NextLevelGameData> nextLevelGameData,
                       std::shared_ptr<IGameFactoryService> gameFactoryService, Vector3 positionSpawn);
    ~AgentBossesFactory();
    AgentBossesFactory(const AgentBossesFactory&) = delete;
    AgentBossesFactory& operator=(const AgentBossesFactory&) = delete;

    // Raised each time a boss loses a life, by reincarnation or death.
    Event<TypeBoss> BossDecCountLife;
    // Raised once, on the first frame with no boss of the night alive.
    Event<> AllBossesKilled;

    void RunInstBosses();
    // The player's boss on the boss side: its lives are counted, it is not waited for.
    void RegisterMineBoss(Boss& mineBoss);

    float StartTime = 0;
    // Seconds of game time since the bosses spawned.
    float TimeFactory() const;
    std::vector<Boss*> CurrentBosses() const;
    Vector3 PositionSpawn() const { return _positionSpawn; }

private:
    void Watch(Boss& boss, bool countsForAll);
    void CheckAllKilled();

    std::shared_ptr<NextLevelGameData> _nextLevelGameData;
    std::shared_ptr<IGameFactoryService> _gameFactoryService;
    Vector3 _positionSpawn;
    std::vector<Ref<Boss>> _currentBosses;
    Subscription _subEveryUpdate;
    CompositeDisposable _subBosses;
    int _currentIndexBoss = 0;
};

}  // namespace nk
