/*
 * Sets up a house for tests and puts survivalists and bosses into it through the game's factory.
 * The constructor starts the services, builds the scene and reads the two spawn points used for
 * placing characters. A survivalist is entered in the test core's list before its behaviour is
 * run, so the core's answers already include it.
 */
#include "game/match/surv_support.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/frame/InputService.h"
#include "game/frame/Joystick.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/GameFactoryService.h"
#include "game/match/NightRecord.h"
#include "game/match/boosters/BoostersServicePlaceholder.h"
#include "game/ui/UIFactoryService.h"

namespace nk {

SurvWorld::SurvWorld(int level, uint64_t seed, bool record) : MatchTestWorld(level, seed) {
    StartServices([](Container& c) {
        c.Bind<InputService>(Make<InputService>()).As<IInputService>();
        c.Bind<BoostersServicePlaceholder>(Make<BoostersServicePlaceholder>()).As<IBoostersService>();
    });
    if (record) {
        Record().OpenInMemory();
        Record().BeginNight();
    }
    // The record is opened first so that it is ready while the scene is built. The spawn points
    // below can be read only once the scene exists.
    BuildScene();
    _spawn = _scene.house.respawnSurvivalist->transform().Position().XY();
    _bossSpawn = _scene.house.respawnBoss->transform().Position().XY();
    // A first frame builds the navigation surface and starts the scene.
    Frames(1);
}

// Needs a survivalist made by CreateMine or CreateMineAt first, since the reference is empty until
// then; StickOrNull covers that case.
Joystick& SurvWorld::Stick() { return *_joystick; }

Joystick* SurvWorld::StickOrNull() const { return _joystick.Get(); }

Survivalist& SurvWorld::CreateMine(SurvivalistType type) { return CreateMineAt(_spawn, type); }

Survivalist& SurvWorld::CreateMineAt(Vector2 position, SurvivalistType type) {
    auto factory = Resolve<IGameFactoryService>();
    Survivalist* survivalist = factory->CreateSurvivalist(Vector3{position, 0}, TypeCharacterByAgent::Mine);
    // Goes to the front while agents are appended, so a search that takes the first match meets
    // the player's survivalist before the agents.
    _core->Survivalists.insert(_core->Survivalists.begin(), Ref<Survivalist>(survivalist));
    survivalist->RunMine(type);
    // Created only while the world holds none, so a second call keeps the joystick already
    // registered.
    if (!_joystick) {
        Joystick* joystick = Resolve<IUIFactoryService>()->CreateJoystick(*survivalist);
        Resolve<IInputService>()->RegisterJoystick(joystick);
        _joystick = Ref<Joystick>(joystick);
    }
    return *survivalist;
}

Survivalist& SurvWorld::CreateAgent(int room, SurvivalistType type, float delay, std::optional<Vector2> position) {
    auto factory = Resolve<IGameFactoryService>();
    Survivalist* survivalist =
        factory->CreateSurvivalist(Vector3{position.value_or(_spawn), 0}, TypeCharacterByAgent::Agent);
    _core->Survivalists.push_back(Ref<Survivalist>(survivalist));
    survivalist->RunAgent(BedOf(room), type, delay);
    return *survivalist;
}

void SurvWorld::PutOnBed(Survivalist& survivalist, int room) {
    survivalist.SetPosition(BedOf(room).transform().Position().XY());
    // The contact comes at the next fixed step.
    Frames(2);
}

Boss& SurvWorld::CreateStandingBoss(Vector2 position, TypeBoss type) {
    auto factory = Resolve<IGameFactoryService>();
    Boss* boss = factory->CreateBoss(Vector3{position, 0});
    boss->RunAgent(type);
    return *boss;
}

}  // namespace nk
