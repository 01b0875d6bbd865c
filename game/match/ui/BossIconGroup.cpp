/*
 * Builds the row of boss portraits for the current level and takes lives off them as bosses die.
 * The services arrive through InjectFrom and must be there before Run, which creates an icon for
 * each entry of the level's boss list, files it by type and in list order, and subscribes to the
 * factory's life event. From then on OnBossKilled chooses the portrait that loses the life. Icons
 * are held through Ref, and one that no longer resolves is passed over.
 */
#include "game/match/ui/BossIconGroup.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BossData.h"
#include "game/data/DisplayBossData.h"
#include "game/data/GameLevelData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/match/AgentBossesFactory.h"
#include "game/match/IGameCoreService.h"
#include "game/match/ui/BossIcon.h"

namespace nk {

// Under the survivalists' portraits, in the middle of the top, growing both ways.
const TemplateRegistration BossIconGroup::_template{TemplatePath, [](GameObject& root) {
    root.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -320}, {1000, 150}, {0.5f, 1});
    auto& row = root.AddComponent<HorizontalLayoutGroup>(12.0f);
    row.SetChildAlignment(TextAnchor::UpperCenter);
    root.AddComponent<BossIconGroup>();
}};

void BossIconGroup::InjectFrom(Container& container) {
    Construct(container.Resolve<IStaticDataService>(), container.Resolve<IGameCoreService>(),
              container.Resolve<IStatsService>());
}

void BossIconGroup::Construct(std::shared_ptr<IStaticDataService> staticDataService,
                              std::shared_ptr<IGameCoreService> gameCoreService,
                              std::shared_ptr<IStatsService> statsService) {
    _staticDataService = std::move(staticDataService);
    _gameCoreService = std::move(gameCoreService);
    _statsService = std::move(statsService);
}

void BossIconGroup::Run(AgentBossesFactory& factory) {
    _bossIconByTypeBoss.clear();
    _icons.clear();
    const GameLevelData level = _gameCoreService->GetCurrentGameLevelData();
    const bool bossSide = _gameCoreService->CurrentTypeGameCore() == TypeCharacter::Boss;
    const TypeBoss mine = _statsService->CurrentBoss();
    bool youShown = false;
    for (TypeBoss type : level.TypeBosses) {
        GameObject* object = Resources::Instantiate(BossIconTemplate, &transform());
        auto* icon = object->GetComponent<BossIcon>();
        // Skipped before either collection is touched, so the map and the list hold the same
        // icons.
        if (!icon) continue;
        // Reincarnations come on top of the first life: a level with 2 of them starts each
        // portrait at 3.
        icon->Run(level.CountReincarnations + 1, _staticDataService->BossData()->GetDisplayData(type).IconFace);
        _bossIconByTypeBoss[type].emplace_back(icon);
        _icons.emplace_back(icon);
        // the player's own boss is one of them: mark one portrait of its type
        if (bossSide && type == mine && !youShown) {
            icon->EnableYouPanel();
            youShown = true;
        }
    }
    // The handler captures this, so the subscription is kept in a member. It is made after the
    // loop, when the map is already filled.
    _subBossDecCountLife = factory.BossDecCountLife.Subscribe([this](TypeBoss type) { OnBossKilled(type); });
}

void BossIconGroup::OnBossKilled(TypeBoss type) {
    auto it = _bossIconByTypeBoss.find(type);
    if (it == _bossIconByTypeBoss.end()) return;  // not one of this night's portraits
    // Two bosses of one type share their kills in row order: at 3 lives each, the first three
    // kills empty the first portrait and the fourth starts on the second.
    BossIcon* last = nullptr;
    for (const Ref<BossIcon>& ref : it->second) {
        BossIcon* icon = ref.Get();
        if (!icon) continue;
        last = icon;
        if (icon->CurrentCount() > 0) {
            icon->DecCount();
            return;
        }
    }
    if (last) last->DecCount();  // all spent: stays at 0/n
}

// Icons that no longer resolve are left out, so positions match the boss list only while every
// portrait exists.
std::vector<BossIcon*> BossIconGroup::Icons() const {
    std::vector<BossIcon*> out;
    for (const Ref<BossIcon>& ref : _icons)
        if (BossIcon* icon = ref.Get()) out.push_back(icon);
    return out;
}

}  // namespace nk
