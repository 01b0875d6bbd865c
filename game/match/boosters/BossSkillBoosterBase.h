#pragma once
#include <memory>

#include "game/data/TranslateObjectData.h"
#include "game/match/boosters/ActiveStateBoosterBossData.h"

namespace nk {

class Boss;
class IGameFactoryService;
class IUIFactoryService;

// A boss type's skill, shared for the run; it works on the player's boss only, from
// Boss::ActivateSkill to the boss's silence or end.
class BossSkillBoosterBase {
public:
    virtual ~BossSkillBoosterBase() = default;

    // Whether the menu offers to try the boss by watching an ad.
    bool IsSelectableAds = false;

    virtual void Activate(Boss& boss) = 0;
    virtual void Deactivate() = 0;
    virtual void SetActiveDataBoosterFactory(std::shared_ptr<IUIFactoryService> /*uiFactoryService*/,
                                             std::shared_ptr<IGameFactoryService> /*gameFactoryService*/,
                                             const ActiveStateBoosterBossData& /*dataActiveState*/) {}
    virtual TranslateObjectData GetTranslateData() { return {}; }
};

}  // namespace nk
