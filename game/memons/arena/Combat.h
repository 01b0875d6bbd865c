#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "game/match/TypeCharacterByAgent.h"
#include "game/memons/MemonCombatPlaceData.h"
#include "game/memons/arena/MemonCombatTeamType.h"

namespace nk {

class GameObject;
class IAdapterAnalyticsService;
class IMemonCombatGameCoreService;
class IStatsService;
class ITranslateService;
class IUIFactoryService;
class MemonCombatTeam;
class SpellsCore;
class Image;
class Text;

// The arena's controller: names and flag at the start, the start press, the end of the fight
// when a side is wiped out.
class Combat final : public Component, public Injectable {
public:
    static constexpr int NeedMoreMemonsIdTranslate = 199;

    enum class Phase { Placement, Fight, Ended };

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IMemonCombatGameCoreService> memonCombatService,
                   std::shared_ptr<IStatsService> statsService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<ITranslateService> translateService,
                   std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService);
    void Start() override;
    void OnDestroy() override;

    MemonCombatTeam* GetMemonCombatTeam(MemonCombatTeamType type) const;
    // The start button. False when the start is refused (no memon placed) or already made.
    bool Run();

    Phase CurrentPhase() const { return _phase; }
    BotCombatDifficult Difficult() const { return _botCombatDifficult; }
    const std::string& EnemyFlag() const { return _enemyFlag; }

    // The spells core of this fight (made by the spells side of the scene); may be null.
    SpellsCore* GetSpellsCore() const { return _spellsCore.get(); }
    void SetSpellsCore(std::shared_ptr<SpellsCore> spellsCore) { _spellsCore = std::move(spellsCore); }
    // Defined with the spells core.
    int CurrentCountMana() const;

    // The fight has started (after the panels switch, before the teams fire): the spells core runs.
    Event<> FightStarted;
    // The fight has ended with this winner (once).
    Event<TypeCharacterByAgent> FightEnded;

    // The enemy flag for a player of country `myIso` (Easy fights may draw a rival's flag).
    static std::string ChooseEnemyFlag(BotCombatDifficult difficult, const std::string& myIso);

    // Scene set-up.
    Ref<Text> _myNameText;
    Ref<Text> _enemyNameText;
    Ref<GameObject> _panelSwitchMemonCombat;
    Ref<MemonCombatTeam> _myCombatTeam;
    Ref<MemonCombatTeam> _enemyCombatTeam;
    // The enemy flag picture (a flag sprite by ISO code).
    Ref<Image> _statsUserFlagViewEnemy;
    Ref<GameObject> _preGamePanel;
    Ref<GameObject> _gamePanel;
    bool _isTest = false;

private:
    void End(TypeCharacterByAgent winner);
    void RunTest();

    Phase _phase = Phase::Placement;
    BotCombatDifficult _botCombatDifficult = BotCombatDifficult::Easy;
    std::string _enemyFlag;
    std::shared_ptr<SpellsCore> _spellsCore;
    Subscription _myKilled;
    Subscription _enemyKilled;

    std::shared_ptr<IMemonCombatGameCoreService> _memonCombatService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<ITranslateService> _translateService;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
};

}  // namespace nk
