/*
 * Sets up a level for boss tests and puts characters in it. The constructor starts the services
 * around the test's own input and boosters, selects the night, builds the scene and passes doors
 * and running spawners to the core, in that order. The creation helpers then get a character from
 * the game factory, start it and return a reference. The survivalist helpers also list theirs in
 * the core; the boss helpers do not.
 */
#include "game/match/boss_support.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/GameFactoryService.h"
#include "game/match/LevelLayout.h"
#include "game/match/NightRecord.h"
#include "game/match/PreGameCoreService.h"
#include "game/match/Room.h"
#include "game/match/SpawnerBoss.h"
#include "game/match/Survivalist.h"
#include "game/match/boosters/BoostersServicePlaceholder.h"

namespace nk {

// ---- TestBoosters

TestBoosters::TestBoosters() : _placeholder(std::make_shared<BoostersServicePlaceholder>()) {}

std::shared_ptr<ISurvivalistBooster> TestBoosters::GetSurvivalistBooster(SurvivalistType type) {
    return _placeholder->GetSurvivalistBooster(type);
}

// ---- BossWorld

BossWorld::BossWorld(int level, uint64_t seed, int night)
    : MatchTestWorld(level, seed), _input(std::make_shared<TestInput>()), _boosters(std::make_shared<TestBoosters>()) {
    StartServices([this](Container& c) {
        // The world keeps the same shared objects it binds here, so what a test sets through
        // Input() or Boosters() is what the services resolve.
        c.BindInstance<TestInput>(_input).As<IInputService>();
        c.BindInstance<TestBoosters>(_boosters).As<IBoostersService>();
    });
    Record().OpenInMemory();
    Resolve<IPreGameCoreService>()->SelectNextLevelGame(night);

    BuildScene();
    // Rooms without a door are skipped, so the core's list holds no null door.
    for (auto& room : _scene.rooms)
        if (room->Door) _core->ClosedDoors.push_back(room->Door);
    for (auto& spawner : _scene.spawners) {
        _core->Spawners.push_back(spawner);
        spawner->Run();
    }
    Frames(1);
}

Vector2 BossWorld::BossSpawn() const {
    return _scene.house.respawnBoss->transform().Position().XY();
}

Vector2 BossWorld::DoorApproach(int room) const {
    const LevelLayout layout = LevelLayout::ForLevel(_level);
    return layout.FindRoom(room)->DoorApproach().Center();
}

Boss& BossWorld::CreateAgentBoss(Vector2 position, TypeBoss type) {
    Boss* boss = Resolve<IGameFactoryService>()->CreateBoss(Vector3{position, 0});
    boss->RunAgent(type);
    return *boss;
}

Boss& BossWorld::CreateMineBoss(Vector2 position, TypeBoss type) {
    Boss* boss = Resolve<IGameFactoryService>()->CreateBoss(Vector3{position, 0});
    boss->RunMine(type);
    return *boss;
}

Survivalist& BossWorld::CreateWalker(Vector2 position) {
    Survivalist* survivalist =
        Resolve<IGameFactoryService>()->CreateSurvivalist(Vector3{position, 0}, TypeCharacterByAgent::Mine);
    survivalist->RunMine(SurvivalistType::Draco);
    _core->Survivalists.emplace_back(survivalist);
    return *survivalist;
}

Survivalist& BossWorld::SleeperIn(int room) {
    Bed& bed = BedOf(room);
    Survivalist* survivalist = Resolve<IGameFactoryService>()->CreateSurvivalist(
        Vector3{bed.transform().Position().XY(), 0}, TypeCharacterByAgent::Agent);
    survivalist->RunAgent(bed, SurvivalistType::Rennie, 0.0f);
    _core->Survivalists.emplace_back(survivalist);
    // The sleeper starts on the bed's own position with no delay and gets three frames to lie
    // down. A bed still free after that throws here, so a broken setup does not show up later as a
    // puzzling boss failure.
    Frames(3);
    if (!bed.IsBusy) throw std::logic_error("no sleeper took the bed of room " + std::to_string(room));
    return *survivalist;
}

}  // namespace nk
