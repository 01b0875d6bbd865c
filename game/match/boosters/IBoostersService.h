#pragma once
#include <map>
#include <memory>
#include <string>

#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"
#include "game/match/boosters/ISurvivalistBooster.h"
#include "game/match/boosters/TypeBoosterLevelBoss.h"

namespace nk {

class BoosterLevelBoss;
class BossSkillBoosterBase;

// The boosters of every character type, one shared object per type for the whole run.
class IBoostersService {
public:
    virtual ~IBoostersService() = default;
    // The booster of the type; Draco's for a type without one (None).
    virtual std::shared_ptr<ISurvivalistBooster> GetSurvivalistBooster(SurvivalistType type) = 0;
    // The skill of a boss type; Noki's for a type without one.
    virtual std::shared_ptr<BossSkillBoosterBase> GetBossBooster(TypeBoss type) = 0;
    // The three level boosters of a boss level; none beyond the last level.
    virtual std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>> GetLevelBoosters(
        int numberLevel) = 0;
    // How many boss levels offer level boosters.
    virtual int GetCountLevelsBooster() = 0;
    // One level booster; none beyond the last level.
    virtual std::shared_ptr<BoosterLevelBoss> GetBoosterLevelBoss(TypeBoosterLevelBoss, int) {
        return nullptr;
    }
    // The icon of a level booster; empty outside its list.
    virtual std::string GetBossLevelIcon(TypeBoosterLevelBoss, int) { return {}; }
};

}  // namespace nk
