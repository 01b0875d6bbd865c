/*
 * Puts the combat mode behind IMemonCombatGameCoreService: starting and ending a fight, the bot's
 * team and difficulty, and the counts of totems and flask spells. The services it relies on come
 * in through the constructor and are held by shared ownership for the object's whole life. The
 * getters for cups, enemy name and config answer straight from fields. _starting spans the time
 * from the request for a fight to the loaded arena, and IsStarting lets callers ask about it.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Owner.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/memons/MemonCombatGameCoreConfig.h"

namespace nk {

// Forward declarations are enough here: the services are held by shared_ptr and MemonUserData is
// returned by reference, and neither needs a complete type. Code that calls into one of them has
// to include its header.
class IAdapterAnalyticsService;
class IGameFactoryService;
class ILoadSaveService;
class IMemonsFactoryService;
class ISceneLoaderService;
class IStaticDataService;
class IStatsService;
class ITranslateService;
class IUIFactoryService;
struct MemonUserData;

class MemonCombatGameCoreService final : public IMemonCombatGameCoreService {
public:
    static constexpr const char* MatchingCombatWindowPath = "MatchingCombatWindow";
    static constexpr const char* EndCombatWindowPath = "EndCombatWindow";
    static constexpr const char* MemonCombatPlacePath = "MemonCombatPlace";
    static constexpr const char* SelectableAreaMemonPath = "SelectableAreaMemon";
    static constexpr const char* DragableCombatMemonPath = "DragableCombatMemon";
    static constexpr const char* BuyFlaskManaWindowPath = "BuyFlaskManaWindow";
    static constexpr int NeedMoreMemonsForCombatIdTranslate = 195;
    // Six entries, three Easy and three Hard, with Normal left out. An index into it must stay
    // within 0 to 5.
    static constexpr BotCombatDifficult DifficultCicle[] = {
        BotCombatDifficult::Easy, BotCombatDifficult::Easy, BotCombatDifficult::Hard,
        BotCombatDifficult::Easy, BotCombatDifficult::Hard, BotCombatDifficult::Hard};

    MemonCombatGameCoreService(std::shared_ptr<IGameFactoryService> gameFactoryService,
                               std::shared_ptr<IUIFactoryService> uiFactoryService,
                               std::shared_ptr<IStaticDataService> staticDataService,
                               std::shared_ptr<IStatsService> statsService,
                               std::shared_ptr<ISceneLoaderService> sceneLoaderService,
                               std::shared_ptr<ILoadSaveService> loadSaveService,
                               std::shared_ptr<IAdapterAnalyticsService> analyticsService,
                               std::shared_ptr<MemonCombatGameCoreConfig> config,
                               std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                               std::shared_ptr<ITranslateService> translateService);

    int CountGameCombatStart() const override;
    void IncCountGameCombatStart() override;
    // An element of the result may hold no value, so test it before reading the combater.
    std::vector<std::optional<CombaterInAreaData>> GetMemonDataCombatersForBot(
        const IMemonCombatTeam& mineTeam, bool needWin) override;
    CombaterInAreaData& RandomizeInAreaData(CombaterInAreaData& record) override;

    void TryStartCombatGame() override;
    void StartCombatGame() override;
    int GetCountCupPerWin() const override { return _countCupPerWin; }
    BotCombatDifficult GetCurrentDifficult() const override;
    void EndCombat(TypeCharacterByAgent winner) override;
    // The caller owns the returned model.
    std::unique_ptr<TotemModel> CreateTotemModelByType(TotemType type) const override;
    void ExitCombatScene() override;
    void ShowCombatEndWindow(TypeCharacterByAgent winnerType) override;
    // Returns a copy, so a string taken earlier does not change when the next enemy gets its name.
    // It is empty until a name has been set.
    std::string GetEnemyName() const override { return _currentEnemyName; }
    void LoadCombatLevel() override;

    void IncCountTotem(TotemType type, int value) override;
    void IncCountFlaskSpells(int value) override;
    int GetCountFlaskSpells() const override;
    void DecCountTotem(TotemType type, int value) override;
    int GetCountTotem(TotemType type) const override;
    int GetPricesTotems(TotemType type) const override;
    std::string GetSpriteTotem(TotemType type) const override;
    bool TryBuyTotem(TotemType type) override;
    // Dereferences without a check, so the config passed to the constructor must not be null. The
    // service's share keeps the referenced object alive.
    const MemonCombatGameCoreConfig& GetCombatConfig() const override { return *_config; }
    void TryActivateFlaskSpell() override;

    // A start is under way: its matching window is up and the arena is not loaded yet.
    bool IsStarting() const { return _starting; }

private:
    // A const method that hands out a mutable reference: const getters can use it too, but
    // constness of the service does not protect the user data.
    MemonUserData& Memons() const;

    std::shared_ptr<IGameFactoryService> _gameFactoryService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<ISceneLoaderService> _sceneLoaderService;
    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<IAdapterAnalyticsService> _analyticsService;
    std::shared_ptr<MemonCombatGameCoreConfig> _config;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    std::shared_ptr<ITranslateService> _translateService;
    TotemFactory _totemFactory;

    int _countCupPerWin = 20;
    std::string _currentEnemyName;
    bool _starting = false;
    // Members are destroyed in reverse order, so as the last one this goes first, while the
    // services above still exist. Keep it at the end.
    Lifetime _lifetime;
};

}  // namespace nk
