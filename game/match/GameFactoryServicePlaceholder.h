/*
 * Satisfies the factory interface for code that needs one to be wired in but must not create
 * anything, by throwing std::logic_error from each creation method.
 */
#pragma once
#include <stdexcept>

#include "game/match/IGameFactoryService.h"

namespace nk {

// A factory that makes nothing: for wiring tests that have no night. Every creation fails.
class GameFactoryServicePlaceholder final : public IGameFactoryService {
public:
    // No return statement is needed in these bodies, because Fail is marked [[noreturn]] and
    // leaves by its exception.
    Survivalist* CreateSurvivalist(Vector3, TypeCharacterByAgent) override { Fail(); }
    BuildingBase* CreateMineBuilding(TypeBuilding, FloorTileRoom&) override { Fail(); }
    Boss* CreateBoss(Vector3) override { Fail(); }
    BuildingBase* CreateAgentBuilding(Survivalist&, TypeBuilding, FloorTileRoom&) override { Fail(); }
    GameObject* CreateFreddieTurretTrigger(Boss&) override { Fail(); }
    GameObject* CreatePinBuildingTrigger(Boss&) override { Fail(); }
    CircleTrigger* CreateCircleTrigger(Transform*) override { Fail(); }
    ArrowSurvivalistRoom* CreateArrowRoomSurvivalist(Survivalist&) override { Fail(); }
    GameObject* CreateTutorialManager() override { Fail(); }
    GameObject* CreatePlusIconTileTutorial(Transform&) override { Fail(); }
    // The one call that succeeds: no icon can have been created here, so there is nothing to
    // remove and cleanup code may call it.
    void DestroyCurrentPlusIconTutorial() override {}
    GameObject* CreateMemonInLevel(const std::string&, FloorTileRoom&) override { Fail(); }
    GameObject* CreateSceneObject(const std::string&, Vector3, Transform*) override { Fail(); }

private:
    [[noreturn]] static void Fail() { throw std::logic_error("this factory makes no match objects"); }
};

}  // namespace nk
