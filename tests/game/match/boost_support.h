#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/data/TypeBuilding.h"
#include "game/match/boosters/BoostersService.h"
#include "game/match/house_support.h"

namespace nk {

class BuildingBase;
class ButtonActivateBooster;
class PlaceholderWindow;

// The container's boosters service, standing for the real one made once the world's factories
// exist (the real one needs them).
class LateBoosters final : public IBoostersService {
public:
    std::shared_ptr<BoostersService> Real;
    std::shared_ptr<ISurvivalistBooster> GetSurvivalistBooster(SurvivalistType type) override {
        return Real->GetSurvivalistBooster(type);
    }
    std::shared_ptr<BossSkillBoosterBase> GetBossBooster(TypeBoss type) override {
        return Real->GetBossBooster(type);
    }
    std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>> GetLevelBoosters(int level) override {
        return Real->GetLevelBoosters(level);
    }
    int GetCountLevelsBooster() override { return Real->GetCountLevelsBooster(); }
    std::shared_ptr<BoosterLevelBoss> GetBoosterLevelBoss(TypeBoosterLevelBoss type, int level) override {
        return Real->GetBoosterLevelBoss(type, level);
    }
    std::string GetBossLevelIcon(TypeBoosterLevelBoss type, int level) override {
        return Real->GetBossLevelIcon(type, level);
    }
};

// A house (level 2) with the real boosters service on the real UI and game factories.
class BoostWorld {
public:
    BoostWorld();

    HouseWorld& World() { return *_world; }
    BoostersService& Boosters() { return *_late->Real; }

    // Builds for the owner on the tile of the owner's room (coins and energy given first).
    BuildingBase& Build(Survivalist& owner, TypeBuilding type, int tile);
    // A boss standing at the point whose skill is active as the player's boss's is (no door to go
    // for, so it stays where it is put).
    Boss& SkilledBoss(Vector2 position, TypeBoss type, float damageFactor = 1.0f);
    // Moves the boss (and whatever it carries) and lets the contacts settle.
    void MoveBoss(Boss& boss, Vector2 position);

private:
    std::shared_ptr<LateBoosters> _late;
    std::unique_ptr<HouseWorld> _world;
};

// Every live (not dying) component of the kind in the world.
template <typename T>
std::vector<T*> LiveComponents(Engine& engine) {
    std::vector<T*> out;
    for (GameObject* root : engine.RootObjects())
        for (T* c : root->GetComponentsInChildren<T>(true))
            if (!c->gameObject().IsDestroyPending()) out.push_back(c);
    return out;
}

// Presses the stand-in button: runs the action it was given.
void PressButton(PlaceholderWindow& button);
// Runs a booster button's action as its press would, without the button's lock.
void PressButton(ButtonActivateBooster& button);

}  // namespace nk
