#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Subscription.h"
#include "game/match/TypeBoss.h"

namespace nk {

class AgentBossesFactory;
class BossIcon;
class IGameCoreService;
class IStaticDataService;
class IStatsService;

// The row of the night's bosses, one portrait each with its lives left.
class BossIconGroup final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/BossIconGroup";
    static constexpr const char* BossIconTemplate = "GamePlay/UI/BossIcon";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStaticDataService> staticDataService,
                   std::shared_ptr<IGameCoreService> gameCoreService, std::shared_ptr<IStatsService> statsService);

    void Run(AgentBossesFactory& factory);
    // One life less on the first portrait of that type that has lives left.
    void OnBossKilled(TypeBoss type);

    // The portraits, in the order of the night's bosses.
    std::vector<BossIcon*> Icons() const;

private:
    // Two bosses of one type keep a portrait each, so the map holds them all.
    std::map<TypeBoss, std::vector<Ref<BossIcon>>> _bossIconByTypeBoss;
    std::vector<Ref<BossIcon>> _icons;
    Subscription _subBossDecCountLife;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<IStatsService> _statsService;
    static const TemplateRegistration _template;
};

}  // namespace nk
