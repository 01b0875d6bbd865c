/*
 * Declares the service that owns the shared booster objects and hands them out by type. Lookups
 * return shared pointers to the stored objects, not copies, so activating a booster through one
 * caller is seen by the others. The maps are filled once in the constructor, and the lookups do
 * not change them.
 */
#pragma once
#include <map>
#include <memory>

#include "game/match/boosters/BoosterBossLevelIcons.h"
#include "game/match/boosters/IBoostersService.h"

namespace nk {

class BoostersLevelBoss;
class IGameFactoryService;
class IUIFactoryService;

// Every survivalist booster, boss skill and boss level booster, one shared object each for the
// whole run.
class BoostersService final : public IBoostersService {
public:
    // The factories and the icon table are taken by value and moved into the members; without a
    // table the default sprite names apply.
    BoostersService(std::shared_ptr<IUIFactoryService> uiFactoryService,
                    std::shared_ptr<IGameFactoryService> gameFactoryService,
                    BoosterBossLevelIcons boosterBossLevelIcons = BoosterBossLevelIcons::Default());
    ~BoostersService() override;

    // Public and changeable: removing the Draco entry here, or Noki's below, would make the
    // fallback lookups throw.
    std::map<SurvivalistType, std::shared_ptr<ISurvivalistBooster>> BoosterSurvivalistByType;
    std::map<TypeBoss, std::shared_ptr<BossSkillBoosterBase>> BoosterSkillBossByType;
    std::unique_ptr<nk::BoostersLevelBoss> BoostersLevelBoss;

    std::shared_ptr<ISurvivalistBooster> GetSurvivalistBooster(SurvivalistType type) override;
    std::shared_ptr<BossSkillBoosterBase> GetBossBooster(TypeBoss type) override;
    std::shared_ptr<BoosterLevelBoss> GetBoosterLevelBoss(TypeBoosterLevelBoss typeBooster,
                                                          int numberLevel) override;
    std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>> GetLevelBoosters(
        int numberLevel) override;
    int GetCountLevelsBooster() override;
    std::string GetBossLevelIcon(TypeBoosterLevelBoss type, int numberLevel) override;

private:
    // Must run after the maps and both factories are set.
    void InitBoostersBoss();

    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IGameFactoryService> _gameFactoryService;
    BoosterBossLevelIcons _boosterBossLevelIcons;
};

}  // namespace nk
