#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/TimerQueue.h"
#include "game/memons/CombaterInAreaData.h"
#include "game/memons/IMemonCombatTeam.h"
#include "game/memons/MemonCombatPlaceData.h"
#include "game/memons/arena/IAreaTotem.h"
#include "game/memons/arena/MemonCombatTeamType.h"

namespace nk {

class CombaterInArea;
class IMemonCombatGameCoreService;
class IMemonsFactoryService;

// One side of the arena: ten areas in two columns of five rows (column 1 faces the other side),
// and the side's firing routine.
class MemonCombatTeam final : public Component, public IMemonCombatTeam, public Injectable {
public:
    // Makes the arena side of a totem put into one of this side's areas; none: no effects.
    using TotemMaker = std::function<std::unique_ptr<IAreaTotem>(TotemType type, CombaterInArea& area)>;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IMemonCombatGameCoreService> memonCombatService,
                   std::shared_ptr<IMemonsFactoryService> memonsFactoryService);
    void Start() override;

    // Builds the grid (when the side starts, and again on Refresh).
    void Run();
    void Refresh();
    void StartAttack();
    void InitBotTeam(BotCombatDifficult difficult);
    void SetHardMemons(const std::vector<std::optional<CombaterInAreaData>>& combatersData, bool isMine);
    bool CheckCountSettedMemons() const;

    CombaterInArea* GetCombaterByPlace(MemonCombatPlaceData place) const;
    CombaterInArea* GetCombaterByPlace(GridPosition pos) const;
    // IMemonCombatTeam
    const ICombaterInArea* GetCombaterByPlace(int row, int col) const override;
    CombaterInArea* FindCombater(int row, int col) const;

    std::vector<CombaterInArea*> OnlyAliveMemons() const;
    int GetCountAliveMemon() const;
    std::vector<CombaterInArea*> FreeAreas() const;
    // The areas by place number; an area destroyed since is null.
    std::vector<CombaterInArea*> Combaters() const;

    void ActivateTotems(bool activate);
    void UpdateValuesTotems();
    void HideCombatersUI();
    void CheckTeamDestroy();
    // Test mode: five tier-1 memons of random numbers in column 0.
    void RandomInitTeam();

    MemonCombatTeamType TypeTeam() const { return _typeTeam; }
    MemonCombatTeam* MemonCombatTeamEnemy() const { return _memonCombatTeamEnemy.Get(); }
    bool FiringStarted() const { return static_cast<bool>(_firing); }
    // The game time the current volley was due at: its bullets land a flight later.
    int64_t VolleyMicros() const { return _volleyMicros; }
    // DurationAttackMemon and its 0.8 flight, in game microseconds.
    static int64_t VolleyPeriodMicros();
    static int64_t BulletFlightMicros();

    // Raised when this side has no living memon left.
    Event<> TeamKilled;

    // Scene set-up.
    MemonCombatTeamType _typeTeam = MemonCombatTeamType::My;
    float _offsetX = 2.0f;
    float _offsetY = 2.0f;
    Ref<MemonCombatTeam> _memonCombatTeamEnemy;
    TotemMaker _totemMaker;
    // A bot side given in full (scripted fights, tests) in place of the generated one.
    std::optional<std::vector<std::optional<CombaterInAreaData>>> _fixedMembers;

private:
    void Volley(int64_t dueMicros);

    std::vector<Ref<CombaterInArea>> _combaters;
    std::shared_ptr<TimerQueue::Entry> _firing;
    int64_t _volleyMicros = 0;
    std::shared_ptr<IMemonCombatGameCoreService> _memonCombatService;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
};

}  // namespace nk
