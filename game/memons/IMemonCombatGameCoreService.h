#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/match/TypeCharacterByAgent.h"
#include "game/memons/CombaterInAreaData.h"
#include "game/memons/IMemonCombatTeam.h"
#include "game/memons/MemonCombatPlaceData.h"
#include "game/memons/TotemModel.h"
#include "game/memons/TotemType.h"

namespace nk {

class MemonCombatGameCoreConfig;

// Between the menu and the arena: the start of a fight, its difficulty and bot team, its end with
// the cups, and the player's stock of totems and mana flasks (saved at every change).
class IMemonCombatGameCoreService {
public:
    // Seconds between two shots of an arena memon.
    static constexpr float DurationAttackMemon = 1.4f;

    virtual ~IMemonCombatGameCoreService() = default;

    virtual int CountGameCombatStart() const = 0;
    virtual void IncCountGameCombatStart() = 0;
    // Ten entries, column 0 rows 0 to 4 then column 1; needWin: the player should beat them.
    virtual std::vector<std::optional<CombaterInAreaData>> GetMemonDataCombatersForBot(
        const IMemonCombatTeam& mineTeam, bool needWin) = 0;
    virtual CombaterInAreaData& RandomizeInAreaData(CombaterInAreaData& record) = 0;

    virtual void TryStartCombatGame() = 0;
    virtual void StartCombatGame() = 0;
    virtual int GetCountCupPerWin() const = 0;
    virtual BotCombatDifficult GetCurrentDifficult() const = 0;
    virtual void EndCombat(TypeCharacterByAgent winner) = 0;
    virtual std::unique_ptr<TotemModel> CreateTotemModelByType(TotemType type) const = 0;
    virtual void ExitCombatScene() = 0;
    virtual void ShowCombatEndWindow(TypeCharacterByAgent winnerType) = 0;
    virtual std::string GetEnemyName() const = 0;
    virtual void LoadCombatLevel() = 0;

    virtual void IncCountTotem(TotemType type, int value) = 0;
    virtual void IncCountFlaskSpells(int value) = 0;
    virtual int GetCountFlaskSpells() const = 0;
    virtual void DecCountTotem(TotemType type, int value) = 0;
    virtual int GetCountTotem(TotemType type) const = 0;
    virtual int GetPricesTotems(TotemType type) const = 0;
    virtual std::string GetSpriteTotem(TotemType type) const = 0;
    virtual bool TryBuyTotem(TotemType type) = 0;
    virtual const MemonCombatGameCoreConfig& GetCombatConfig() const = 0;
    virtual void TryActivateFlaskSpell() = 0;

    Event<int> CountCombatGameChanged;
    Event<> NotEnoughCombatMemonWindowClosed;
    Event<TotemType, int> CountTotemChanged;
    Event<int> CountFlaskChanged;
    Event<> FlaskActivated;
};

}  // namespace nk
