#pragma once
#include <map>
#include <memory>
#include <vector>

#include "game/match/boosters/IBoostersService.h"
#include "game/match/boosters/SurvivalistBoosterPlaceholder.h"

namespace nk {

// A do-nothing boosters service for tests that must not see boosters at work: one do-nothing
// booster per survivalist type, shared for the run like the real ones; it records which types
// were asked for.
class BoostersServicePlaceholder final : public IBoostersService {
public:
    BoostersServicePlaceholder();

    std::shared_ptr<ISurvivalistBooster> GetSurvivalistBooster(SurvivalistType type) override;
    std::shared_ptr<SurvivalistBoosterPlaceholder> PlaceholderBooster(SurvivalistType type) const;
    // No boss skills yet.
    std::shared_ptr<BossSkillBoosterBase> GetBossBooster(TypeBoss) override { return nullptr; }
    // No level boosters yet: an empty choice for each of the four levels.
    std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>> GetLevelBoosters(int numberLevel) override {
        LevelBoostersCalls.push_back(numberLevel);
        return {};
    }
    int GetCountLevelsBooster() override { return CountLevelsBooster; }

    static constexpr int CountLevelsBooster = 4;
    std::vector<int> LevelBoostersCalls;

    std::vector<SurvivalistType> SurvivalistBoosterCalls;

private:
    std::map<SurvivalistType, std::shared_ptr<SurvivalistBoosterPlaceholder>> _boosterSurvivalistByType;
};

}  // namespace nk
