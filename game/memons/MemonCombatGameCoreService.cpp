/*
 * Takes the player into an arena fight and out again, and keeps the stock of totems and flasks.
 * TryStartCombatGame checks the memons; StartCombatGame counts the fight, shows the matching
 * window and schedules LoadCombatLevel. EndCombat shows the result and pays the cups for a win,
 * and ExitCombatScene goes back to the menu. The fight count and the stock live in the save record
 * reached through Memons(), and their changes follow one order: write the new value, raise the
 * event, save.
 */
#include "game/memons/MemonCombatGameCoreService.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/FakeNickNameData.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/frame/ISceneLoaderService.h"
#include "game/match/IGameFactoryService.h"
#include "game/memons/BotTeamGenerator.h"
#include "game/memons/BuyFlaskManaWindow.h"
#include "game/memons/EndCombatWindow.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/MatchingCombatWindow.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/MessageWindow.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {
// The sum of two ints always fits in 64 bits, so the clamp sees the true value: 2147483647 + 1
// stays at 2147483647 instead of wrapping to a negative count.
int SaturatedAdd(int a, int b) {
    const int64_t sum = int64_t{a} + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An enum can hold a value cast from any integer, so both ends are checked before it is used as an
// index. The upper bound relies on Health being the last kind; a kind added after it would be
// refused until this is changed.
bool IsTotemType(TotemType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index <= static_cast<int>(TotemType::Health);
}
}  // namespace

// A null config is replaced by a default one, so _config can be used without a check and answers
// with its built-in defaults. The other services are stored as given, and the methods that use
// them expect them to be there.
MemonCombatGameCoreService::MemonCombatGameCoreService(
    std::shared_ptr<IGameFactoryService> gameFactoryService,
    std::shared_ptr<IUIFactoryService> uiFactoryService,
    std::shared_ptr<IStaticDataService> staticDataService, std::shared_ptr<IStatsService> statsService,
    std::shared_ptr<ISceneLoaderService> sceneLoaderService,
    std::shared_ptr<ILoadSaveService> loadSaveService,
    std::shared_ptr<IAdapterAnalyticsService> analyticsService,
    std::shared_ptr<MemonCombatGameCoreConfig> config,
    std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
    std::shared_ptr<ITranslateService> translateService)
    : _gameFactoryService(std::move(gameFactoryService)),
      _uiFactoryService(std::move(uiFactoryService)),
      _staticDataService(std::move(staticDataService)),
      _statsService(std::move(statsService)),
      _sceneLoaderService(std::move(sceneLoaderService)),
      _loadSaveService(std::move(loadSaveService)),
      _analyticsService(std::move(analyticsService)),
      _config(config ? std::move(config) : std::make_shared<MemonCombatGameCoreConfig>()),
      _memonsFactoryService(std::move(memonsFactoryService)),
      _translateService(std::move(translateService)) {}

// A load replaces the save tree: read it afresh at every access.
MemonUserData& MemonCombatGameCoreService::Memons() const {
    return _loadSaveService->UserData().MemonData;
}

// ---- fights

int MemonCombatGameCoreService::CountGameCombatStart() const {
    return Memons().CountGameCombatStart;
}

void MemonCombatGameCoreService::IncCountGameCombatStart() {
    auto& memons = Memons();
    // The record is updated before the event, so a listener that asks for the count already gets
    // the new one.
    memons.CountGameCombatStart = SaturatedAdd(memons.CountGameCombatStart, 1);
    CountCombatGameChanged.Raise(memons.CountGameCombatStart);
    _loadSaveService->Save();
}

BotCombatDifficult MemonCombatGameCoreService::GetCurrentDifficult() const {
    constexpr int cycle = static_cast<int>(std::size(DifficultCicle));
    int count = CountGameCombatStart();
    // Only a start counts a fight; an arena entered without one plays as the first fight.
    if (count < 1) {
        Log::Warning("arena difficulty asked before any fight was started; using the first fight's");
        count = 1;
    }
    // Counts start at 1, hence the - 1: the first fight takes entry 0, and with a cycle of n
    // entries fight n + 1 takes entry 0 again.
    return DifficultCicle[(count - 1) % cycle];
}

std::vector<std::optional<CombaterInAreaData>> MemonCombatGameCoreService::GetMemonDataCombatersForBot(
    const IMemonCombatTeam& mineTeam, bool needWin) {
    // Uses Random::Source() and not the cosmetic stream, because the team bears on the fight
    // itself.
    BotTeamGenerator generator(Random::Source(), _totemFactory);
    return generator.Generate(mineTeam, needWin);
}

CombaterInAreaData& MemonCombatGameCoreService::RandomizeInAreaData(CombaterInAreaData& record) {
    BotTeamGenerator generator(Random::Source(), _totemFactory);
    return generator.RandomizeInAreaData(record);
}

void MemonCombatGameCoreService::TryStartCombatGame() {
    if (_memonsFactoryService->CheckCountMemonForCombat()) {
        StartCombatGame();
        return;
    }
    MessageWindow* window = _uiFactoryService->ShowMessageWindow(
        _translateService->GetTranslate(NeedMoreMemonsForCombatIdTranslate));
    // The handler captures this, so the subscription is made under _lifetime. The event is passed
    // on only when the message is closed, not when it is shown.
    if (window && window->GetWindowBase())
        window->GetWindowBase()->Closed.Add(_lifetime, [this] { NotEnoughCombatMemonWindowClosed.Raise(); });
    _analyticsService->SendNotEnoughCombatMemon();
}

void MemonCombatGameCoreService::StartCombatGame() {
    // A second tap while the matching window is up starts nothing more.
    if (_starting) {
        Log::Info("an arena fight is already starting");
        return;
    }
    // Counted and saved before the arena loads, so GetCurrentDifficult already includes this
    // fight: the first start makes the count 1 and selects the first entry of the cycle.
    IncCountGameCombatStart();
    _currentEnemyName = _staticDataService->FakeNickNameData()->GetFakeNickName();
    auto* window = _uiFactoryService->CreateElementUI<TeamCombatMatchingWindow>(MatchingCombatWindowPath);
    // The wait is for show only: it draws from the cosmetic stream, never the simulation's.
    auto& cosmetic = Random::Cosmetic();
    const float unit = static_cast<float>(cosmetic.NextDouble());
    // A draw of 0.5 gives a delay of 2 seconds, and the arena load below is then set for 3, which
    // leaves the opponent's name on view for about a second.
    const float delay = std::clamp(1.0f + 2.0f * unit, 1.0f, 3.0f);
    window->Run(_statsService->UserName(), _currentEnemyName, delay);
    // The load runs on game time while the window reveals the name on real time, so pausing the
    // game holds back the load but not the name.
    Engine& engine = Engine::Current();
    engine.GameTimers().Schedule(_lifetime, engine.TimeMicros() + SecondsToMicros(double{delay} + 1.0),
                                 [this] { LoadCombatLevel(); });
    // Set only once the timer is in place, since LoadCombatLevel is what clears it. If a step
    // above throws, the flag stays down and a later tap can try again.
    _starting = true;
}

void MemonCombatGameCoreService::LoadCombatLevel() {
    // Cleared before the load is tried, so a failure does not block the next start.
    _starting = false;
    // Without an arena scene the player stays where he is; the counted fight and the rest of the
    // save are kept.
    try {
        _sceneLoaderService->LoadCombatMemonScene();
    } catch (const std::exception& e) {
        Log::Error(std::string("the arena could not be loaded: ") + e.what());
    }
}

// A win adds cups on every call, so this is to be called once per fight.
void MemonCombatGameCoreService::EndCombat(TypeCharacterByAgent winner) {
    ShowCombatEndWindow(winner);
    const bool isMyVictory = winner == TypeCharacterByAgent::Mine;
    _analyticsService->SendEndCombat(isMyVictory);
    if (isMyVictory) _statsService->IncCountCups(_countCupPerWin);
}

void MemonCombatGameCoreService::ShowCombatEndWindow(TypeCharacterByAgent winnerType) {
    auto* window =
        _uiFactoryService->CreateElementUI<EndCombatWindow>(EndCombatWindowPath, PriorityIndexUI::EndUI);
    window->Run(winnerType);
}

void MemonCombatGameCoreService::ExitCombatScene() {
    _sceneLoaderService->LoadMenu();
}

std::unique_ptr<TotemModel> MemonCombatGameCoreService::CreateTotemModelByType(TotemType type) const {
    return _totemFactory.CreateTotemByType(type);
}

// ---- totems and flasks

int MemonCombatGameCoreService::GetCountTotem(TotemType type) const {
    const auto& totems = Memons().CombatTotems;
    const int index = static_cast<int>(type);
    // A list in the save may be shorter than the number of kinds; a kind beyond its end counts as
    // 0. Reading does not grow the list, only IncCountTotem does.
    if (!IsTotemType(type) || index >= static_cast<int>(totems.size())) return 0;
    return totems[static_cast<size_t>(index)];
}

void MemonCombatGameCoreService::IncCountTotem(TotemType type, int value) {
    if (!IsTotemType(type)) {
        Log::Error("IncCountTotem: " + std::to_string(static_cast<int>(type)) + " is not a totem type");
        return;
    }
    auto& totems = Memons().CombatTotems;
    const auto index = static_cast<size_t>(type);
    // An old save may hold a shorter list: grow it rather than lose the change.
    if (totems.size() <= index) totems.resize(index + 1, 0);
    totems[index] = SaturatedAdd(totems[index], value);
    CountTotemChanged.Raise(type, totems[index]);
    _loadSaveService->Save();
}

void MemonCombatGameCoreService::DecCountTotem(TotemType type, int value) {
    // The smallest int has no positive counterpart, and negating it would overflow, so the largest
    // int stands in for it. Any other value is just negated: 3 becomes a change of -3. The count
    // is not held at 0, so the caller must check the stock first.
    IncCountTotem(type, value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value);
}

int MemonCombatGameCoreService::GetPricesTotems(TotemType type) const {
    return _config->GetTotemPrice(type);
}

std::string MemonCombatGameCoreService::GetSpriteTotem(TotemType type) const {
    return _config->GetTotemSprite(type);
}

bool MemonCombatGameCoreService::TryBuyTotem(TotemType type) {
    // Has to come before the price query, which throws for an unknown kind instead of returning.
    if (!IsTotemType(type)) {
        Log::Error("TryBuyTotem: " + std::to_string(static_cast<int>(type)) + " is not a totem type");
        return false;
    }
    const int price = GetPricesTotems(type);
    // A negative price would pass the ruby check below, and IncCountRubies(-price) would then give
    // rubies to the player.
    if (price < 0) {
        Log::Error("TryBuyTotem: the balance table gives a negative price " + std::to_string(price));
        return false;
    }
    const int rubies = _statsService->CountRubies();
    if (rubies < price) {
        _uiFactoryService->ShowNotEnoughCurrencyWindow(TypeCurrency::Rubies, rubies, price);
        return false;
    }
    // All refusals are behind this point. The rubies are taken first, so the save made inside
    // IncCountTotem comes after both changes.
    _statsService->IncCountRubies(-price);
    IncCountTotem(type, 1);
    _analyticsService->SendBuyingTotem(type);
    return true;
}

int MemonCombatGameCoreService::GetCountFlaskSpells() const {
    return Memons().CountFlaskSpells;
}

void MemonCombatGameCoreService::IncCountFlaskSpells(int value) {
    auto& memons = Memons();
    memons.CountFlaskSpells = SaturatedAdd(memons.CountFlaskSpells, value);
    CountFlaskChanged.Raise(memons.CountFlaskSpells);
    _loadSaveService->Save();
}

void MemonCombatGameCoreService::TryActivateFlaskSpell() {
    if (GetCountFlaskSpells() >= 1) {
        // The flask is taken and saved before FlaskActivated goes out, so a listener that reads
        // the stock sees it already reduced.
        IncCountFlaskSpells(-1);
        FlaskActivated.Raise();
        _analyticsService->SendActivateFlask();
        return;
    }
    // With no flask left nothing is activated and no event is raised; the player gets the purchase
    // window with the current price, which is 20 while the config has no table.
    auto* window = _uiFactoryService->CreateElementUI<BuyFlaskManaWindow>(BuyFlaskManaWindowPath);
    window->Run(_config->GetPriceFlaskMana());
}

}  // namespace nk
