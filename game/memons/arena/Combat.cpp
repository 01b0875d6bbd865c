/*
 * Runs one arena fight from placement to result. Start fills in the names and draws the enemy
 * flag; Run checks that the player has a memon, switches the panels, sets both teams firing and
 * listens for either being wiped out; End then reports the winner once. The phase moves from
 * Placement to Fight to Ended and guards both Run and End against repeats. The test mode goes
 * through RunTest instead, which leaves the phase alone and reports no result.
 */
#include "game/memons/arena/Combat.h"

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/memons/arena/ArenaRecord.h"
#include "game/memons/arena/CombaterInArea.h"
#include "game/memons/arena/MemonCombatTeam.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/ui/FlagsIso.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {
namespace {
const char* DifficultName(BotCombatDifficult difficult) {
    switch (difficult) {
        case BotCombatDifficult::Easy: return "Easy";
        case BotCombatDifficult::Normal: return "Normal";
        case BotCombatDifficult::Hard: return "Hard";
    }
    // Reached when the value is none of the listed difficulties, for example after a cast from a
    // stored number.
    return "Easy";
}
}  // namespace

void Combat::InjectFrom(Container& container) {
    Construct(container.Resolve<IMemonCombatGameCoreService>(), container.Resolve<IStatsService>(),
              container.Resolve<IUIFactoryService>(), container.Resolve<ITranslateService>(),
              container.Resolve<IAdapterAnalyticsService>());
}

// Any of these may be null: the methods below test a service before using it, and Start does
// nothing at all without the combat service.
void Combat::Construct(std::shared_ptr<IMemonCombatGameCoreService> memonCombatService,
                       std::shared_ptr<IStatsService> statsService,
                       std::shared_ptr<IUIFactoryService> uiFactoryService,
                       std::shared_ptr<ITranslateService> translateService,
                       std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService) {
    _memonCombatService = std::move(memonCombatService);
    _statsService = std::move(statsService);
    _uiFactoryService = std::move(uiFactoryService);
    _translateService = std::move(translateService);
    _adapterAnalyticsService = std::move(adapterAnalyticsService);
}

std::string Combat::ChooseEnemyFlag(BotCombatDifficult difficult, const std::string& myIso) {
    static const std::map<std::string, std::vector<std::string>> rivals = {
        {"RU", {"UA", "US"}}, {"UA", {"RU"}}, {"IL", {"PL"}}, {"PL", {"IL"}}, {"US", {"MX"}}, {"MX", {"US"}}};
    // Draws come from the simulation's stream, and their number varies: one for the base flag, a
    // second on Easy if the country has rivals, and a third if a rival is chosen. For "US" on
    // Easy, a second draw of 0.2 is under 0.3 and gives "MX", while 0.5 keeps the base flag.
    auto& random = Random::Source();
    const auto& all = FlagsIso::GetAllNameFlag();
    std::string flag = all.empty() ? FlagsIso::NameUnknownFlag : all[static_cast<size_t>(random.Next(0, static_cast<int>(all.size())))];
    if (difficult == BotCombatDifficult::Easy) {
        if (auto it = rivals.find(myIso); it != rivals.end() && static_cast<float>(random.NextDouble()) < 0.3f)
            flag = it->second[static_cast<size_t>(random.Next(0, static_cast<int>(it->second.size())))];
    }
    return flag;
}

void Combat::Start() {
    if (_isTest || !_memonCombatService) return;
    _botCombatDifficult = _memonCombatService->GetCurrentDifficult();
    _enemyFlag = ChooseEnemyFlag(_botCombatDifficult, _statsService ? _statsService->GetCountryIso() : std::string());
    if (Image* flag = _statsUserFlagViewEnemy.Get()) flag->SetSprite(FlagsIso::GetFlagByIso(_enemyFlag));
    if (Text* name = _myNameText.Get(); name && _statsService) name->SetText(_statsService->UserName());
    if (Text* name = _enemyNameText.Get()) name->SetText(_memonCombatService->GetEnemyName());
}

// Lets go of the team events and of this object's share in the spells core, so neither outlives
// the controller through it.
void Combat::OnDestroy() {
    _myKilled = Subscription();
    _enemyKilled = Subscription();
    _spellsCore.reset();
}

MemonCombatTeam* Combat::GetMemonCombatTeam(MemonCombatTeamType type) const {
    // Any type other than My gives the enemy team. The result is null when that team was not set
    // or is gone.
    return type == MemonCombatTeamType::My ? _myCombatTeam.Get() : _enemyCombatTeam.Get();
}

bool Combat::Run() {
    // A start refused further down leaves the phase at Placement, so the player can add a memon
    // and press again.
    if (_phase != Phase::Placement) return false;
    MemonCombatTeam* mine = _myCombatTeam.Get();
    MemonCombatTeam* enemy = _enemyCombatTeam.Get();
    if (!mine || !enemy) {
        Log::Error("the arena has no teams to start");
        return false;
    }
    // The phase stays at Placement on this path, so Run can be called again for the next test
    // round.
    if (_isTest) {
        RunTest();
        return true;
    }
    // Totems do not count: a grid holding two totems and no memon is refused with the message
    // below.
    int count = 0;
    for (const CombaterInArea* area : mine->Combaters())
        if (area && area->IsSettedCombat() && area->IsSimpleMemon()) ++count;
    Log::Info("CountMemons=" + std::to_string(count));
    if (count == 0) {
        if (_uiFactoryService && _translateService)
            _uiFactoryService->ShowMessageWindow(_translateService->GetTranslate(NeedMoreMemonsIdTranslate));
        return false;
    }
    // Set before the panels change and the event is raised, so a listener that calls Run again is
    // turned away.
    _phase = Phase::Fight;
    if (GameObject* panel = _gamePanel.Get()) panel->SetActive(true);
    if (GameObject* panel = _preGamePanel.Get()) panel->SetActive(false);
    FightStarted.Raise();
    if (_adapterAnalyticsService) _adapterAnalyticsService->SendStartCombat();
    mine->StartAttack();
    enemy->InitBotTeam(_botCombatDifficult);
    // Written after InitBotTeam, so the enemy team is already set up when it is passed to the
    // record, and before that team starts to attack.
    ArenaRecord::FightStarted(DifficultName(_botCombatDifficult), *mine, *enemy);
    enemy->StartAttack();
    Ref<Combat> self(this);
    // A wiped-out enemy means the player wins, and the other subscription is the reverse. The Ref
    // makes the call harmless if the controller has been destroyed.
    _enemyKilled = enemy->TeamKilled.Subscribe([self] {
        if (Combat* combat = self.Get()) combat->End(TypeCharacterByAgent::Mine);
    });
    _myKilled = mine->TeamKilled.Subscribe([self] {
        if (Combat* combat = self.Get()) combat->End(TypeCharacterByAgent::Agent);
    });
    return true;
}

void Combat::End(TypeCharacterByAgent winner) {
    // The first wipe-out decides the fight. If the other side falls too, its call finds the phase
    // at Ended and changes nothing.
    if (_phase != Phase::Fight) return;
    _phase = Phase::Ended;
    _myKilled = Subscription();
    _enemyKilled = Subscription();
    const bool mine = winner == TypeCharacterByAgent::Mine;
    // The cups are 0 when the bot wins, and also when there is no combat service to ask.
    ArenaRecord::FightEnded(mine ? "player" : "bot",
                            mine && _memonCombatService ? _memonCombatService->GetCountCupPerWin() : 0);
    // The service gets the result before the event goes out, so listeners to FightEnded run after
    // EndCombat has returned.
    if (_memonCombatService) _memonCombatService->EndCombat(winner);
    FightEnded.Raise(winner);
}

// Expects both teams to exist, which Run has checked before calling it.
void Combat::RunTest() {
    MemonCombatTeam* mine = _myCombatTeam.Get();
    MemonCombatTeam* enemy = _enemyCombatTeam.Get();
    if (GameObject* panel = _gamePanel.Get()) panel->SetActive(true);
    if (GameObject* panel = _preGamePanel.Get()) panel->SetActive(false);
    mine->RandomInitTeam();
    mine->StartAttack();
    enemy->InitBotTeam(BotCombatDifficult::Easy);
    enemy->StartAttack();
    if (GameObject* panel = _panelSwitchMemonCombat.Get()) panel->SetActive(false);
    Ref<Combat> self(this);
    // One handler serves both sides, since a test has no winner. It drops both subscriptions
    // before refreshing the teams, so nothing the refresh does can bring it back in, and then
    // shows the switch panel again.
    auto again = [self] {
        Combat* combat = self.Get();
        if (!combat) return;
        combat->_myKilled = Subscription();
        combat->_enemyKilled = Subscription();
        if (auto* team = combat->_myCombatTeam.Get()) team->Refresh();
        if (auto* team = combat->_enemyCombatTeam.Get()) team->Refresh();
        if (GameObject* panel = combat->_panelSwitchMemonCombat.Get()) panel->SetActive(true);
    };
    _myKilled = mine->TeamKilled.Subscribe(again);
    _enemyKilled = enemy->TeamKilled.Subscribe(again);
}

}  // namespace nk
