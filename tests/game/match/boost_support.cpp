/*
 * Builds the house the booster tests run in and gives them shortcuts to build, place a boss, move
 * it and press buttons. The helpers that change the world then run a frame or two, so callers see
 * the settled result.
 */
#include "game/match/boost_support.h"

#include <stdexcept>

#include "engine/nav/NavMeshAgent.h"
#include "game/data/BuildingDataBase.h"
#include "game/data/BuildingsData.h"
#include "game/data/IStaticDataService.h"
#include "game/match/Boss.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/GameFactoryService.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/PlaceholderWindow.h"
#include "game/match/ui/ButtonActivateBooster.h"

namespace nk {

BoostWorld::BoostWorld() : _late(std::make_shared<LateBoosters>()) {
    // The world needs a boosters service before its factories exist, so it gets the empty wrapper
    // first. Until Real is set below, asking it for a booster would dereference null.
    _world = std::make_unique<HouseWorld>(2, 1, GameLevelData{}, _late);
    _late->Real = std::make_shared<BoostersService>(_world->Resolve<IUIFactoryService>(),
                                                    _world->Resolve<IGameFactoryService>());
}

BuildingBase& BoostWorld::Build(Survivalist& owner, TypeBuilding type, int tile) {
    auto data = _world->Resolve<IStaticDataService>()->BuildingData()->GetBuildingDataByType(type);
    const PriceBuilding price = data->GetInitialData().GetPrice();
    // Grants exactly the initial price, so building does not depend on what the owner had.
    owner.IncrementCoins(static_cast<float>(price.CountCoins));
    owner.IncrementEnergy(static_cast<float>(price.CountEnergy));
    if (!owner.Room) throw std::logic_error("the owner lies in no room");
    FloorTileRoom& floor = _world->TileOf(owner.Room->NumberRoom, tile);
    BuildingBase* building = owner.IsMine() ? _world->Factory().CreateMineBuilding(type, floor)
                                            : _world->Factory().CreateAgentBuilding(owner, type, floor);
    if (!building) throw std::logic_error("nothing was built");
    _world->Frames(1);
    return *building;
}

Boss& BoostWorld::SkilledBoss(Vector2 position, TypeBoss type, float damageFactor) {
    Boss& boss = _world->CreateBoss(position, damageFactor, type);
    // The skill needs an explicit start here; creating the boss is not relied on for it.
    boss.ActivateSkill();
    _world->Frames(2);
    return boss;
}

void BoostWorld::MoveBoss(Boss& boss, Vector2 position) {
    NavMeshAgent* agent = boss.GetNavMeshAgent();
    // The agent is off during the jump so that it does not steer or hold the boss; z is kept.
    if (agent) agent->SetEnabled(false);
    boss.transform().SetPosition(Vector3{position, boss.transform().Position().z});
    if (agent) agent->SetEnabled(true);
    _world->Frames(2);
}

void PressButton(PlaceholderWindow& button) {
    // Runs only the first action found, then returns.
    for (const auto& call : button.Calls())
        for (const auto& action : call.Actions) {
            action();
            return;
        }
    throw std::logic_error("the button was given no action");
}

void PressButton(ButtonActivateBooster& button) {
    if (!button.ActionBooster()) throw std::logic_error("the button was given no action");
    button.ActionBooster()();
}

}  // namespace nk
