/*
 * Builds one side's grid of areas, fills it with memons and totems, and keeps its volleys going
 * during a fight. Run creates the areas in the order that FindCombater later indexes by place
 * number, so the grid must exist before teams are set or areas looked up. StartAttack switches the
 * totems on and begins a timer chain in which each volley schedules the next; Refresh cancels that
 * chain and rebuilds the grid.
 */
#include "game/memons/arena/MemonCombatTeam.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/arena/CombaterInArea.h"

namespace nk {

void MemonCombatTeam::InjectFrom(Container& container) {
    Construct(container.Resolve<IMemonCombatGameCoreService>(), container.Resolve<IMemonsFactoryService>());
}

void MemonCombatTeam::Construct(std::shared_ptr<IMemonCombatGameCoreService> memonCombatService,
                                std::shared_ptr<IMemonsFactoryService> memonsFactoryService) {
    _memonCombatService = std::move(memonCombatService);
    _memonsFactoryService = std::move(memonsFactoryService);
}

int64_t MemonCombatTeam::VolleyPeriodMicros() {
    return SecondsToMicros(double{IMemonCombatGameCoreService::DurationAttackMemon});
}

// A flight takes 0.8 of the period, so with a period of 1 s it is 0.8 s and ends 0.2 s before the
// next volley is due.
int64_t MemonCombatTeam::BulletFlightMicros() {
    return SecondsToMicros(double{IMemonCombatGameCoreService::DurationAttackMemon * 0.8f});
}

// A grid already built by an earlier Run is kept.
void MemonCombatTeam::Start() {
    if (_combaters.empty()) Run();
}

// Clearing the list drops the references but does not destroy area objects, so a rebuild has to go
// through Refresh, which destroys them first.
void MemonCombatTeam::Run() {
    _combaters.clear();
    Container* container = Engine::Current().GetContainer();
    const Vector3 origin = transform().Position();
    // Both sides start column 0 at their own origin and grow in opposite directions: with an
    // _offsetX of 2, column 2 stands at +4 for My and at -4 otherwise.
    const float side = _typeTeam == MemonCombatTeamType::My ? 1.0f : -1.0f;
    // Columns outside, rows inside: the push order has to match NumberPlace, because FindCombater
    // uses that number as the index into _combaters.
    for (int col = 0; col < MemonCombatPlaceData::CountCols; ++col) {
        for (int row = 0; row < MemonCombatPlaceData::CountRows; ++row) {
            const MemonCombatPlaceData place(row, col);
            GameObject* go = GameObject::Create("MemonCombatPlace_" + std::to_string(place.NumberPlace()), &transform());
            go->transform().SetPosition(
                Vector3{origin.x + side * _offsetX * static_cast<float>(col), origin.y - _offsetY * static_cast<float>(row),
                        origin.z});
            auto& area = go->AddComponent<CombaterInArea>();
            if (container) area.InjectFrom(*container);
            area.Run(place, *this);
            _combaters.emplace_back(area);
        }
    }
    // The enemy grid stays hidden until InitBotTeam shows it; a Refresh hides it again through
    // this line.
    if (_typeTeam == MemonCombatTeamType::Enemy) gameObject().SetActive(false);
}

void MemonCombatTeam::Refresh() {
    for (auto& area : _combaters)
        if (CombaterInArea* a = area.Get()) Destroy(&a->gameObject());
    _combaters.clear();
    // Without the cancel the old chain would go on firing with the new areas, and a set _firing
    // would keep StartAttack from beginning another.
    if (_firing) _firing->cancelled = true;
    _firing.reset();
    Run();
}

// A repeated call switches the totems on and hides the UI again, but the _firing check prevents a
// second chain, which would double the rate of fire.
void MemonCombatTeam::StartAttack() {
    ActivateTotems(true);
    HideCombatersUI();
    if (_firing) return;
    // The first volley goes in the next fixed step; its bullets land a flight after the press.
    Engine& engine = Engine::Current();
    Volley(engine.TimeMicros());
}

// The next due time is counted from this volley's due time, not from the moment the callback ran,
// so delays do not add up: with a period of 1000000, volleys are due at T, T + 1000000, T +
// 2000000. The chain does not end by itself when no memon is alive.
void MemonCombatTeam::Volley(int64_t dueMicros) {
    Engine& engine = Engine::Current();
    _firing = engine.GameTimers().Schedule(*this, dueMicros, [this, dueMicros] {
        _volleyMicros = dueMicros;
        // The living memons are gathered once, before the first of them tries to attack.
        for (CombaterInArea* area : OnlyAliveMemons()) area->TryAttack();
        Volley(dueMicros + VolleyPeriodMicros());
    });
}

// Fixed members win over the generated team, and the difficulty then has no effect. Without them,
// a missing service or opposing team leaves the areas as they are, yet the side is still shown.
void MemonCombatTeam::InitBotTeam(BotCombatDifficult difficult) {
    MemonCombatTeam* mine = MemonCombatTeamEnemy();
    if (_fixedMembers)
        SetHardMemons(*_fixedMembers, false);
    else if (_memonCombatService && mine)
        SetHardMemons(_memonCombatService->GetMemonDataCombatersForBot(*mine, difficult == BotCombatDifficult::Easy),
                      false);
    gameObject().SetActive(true);
}

void MemonCombatTeam::SetHardMemons(const std::vector<std::optional<CombaterInAreaData>>& combatersData,
                                    bool isMine) {
    // Entries pair with areas by index and the shorter list ends the loop: three entries fill
    // areas 0 to 2 and leave the others untouched.
    for (size_t i = 0; i < combatersData.size() && i < _combaters.size(); ++i)
        if (CombaterInArea* area = _combaters[i].Get()) area->HardSetCombatersInPlace(combatersData[i], isMine);
}

// Health is not looked at here, unlike in OnlyAliveMemons; a side with totems alone gives false.
bool MemonCombatTeam::CheckCountSettedMemons() const {
    for (const auto& area : _combaters)
        if (const CombaterInArea* a = area.Get(); a && a->IsSettedCombat() && a->IsSimpleMemon()) return true;
    return false;
}

CombaterInArea* MemonCombatTeam::FindCombater(int row, int col) const {
    // Row and column are checked separately because a bad pair could still yield an index inside
    // the list and return the wrong area.
    if (row < 0 || row >= MemonCombatPlaceData::CountRows || col < 0 || col >= MemonCombatPlaceData::CountCols)
        return nullptr;
    const size_t index = static_cast<size_t>(MemonCombatPlaceData(row, col).NumberPlace());
    return index < _combaters.size() ? _combaters[index].Get() : nullptr;
}

CombaterInArea* MemonCombatTeam::GetCombaterByPlace(MemonCombatPlaceData place) const {
    return FindCombater(place.NumberRow, place.NumberCol);
}

// In a GridPosition x is the column and y the row, so x 2, y 0 means row 0, column 2.
CombaterInArea* MemonCombatTeam::GetCombaterByPlace(GridPosition pos) const { return FindCombater(pos.y, pos.x); }

const ICombaterInArea* MemonCombatTeam::GetCombaterByPlace(int row, int col) const { return FindCombater(row, col); }

std::vector<CombaterInArea*> MemonCombatTeam::Combaters() const {
    std::vector<CombaterInArea*> out;
    out.reserve(_combaters.size());
    // Destroyed areas stay in the result as null so that positions still match place numbers;
    // callers have to check each entry.
    for (const auto& area : _combaters) out.push_back(area.Get());
    return out;
}

std::vector<CombaterInArea*> MemonCombatTeam::OnlyAliveMemons() const {
    std::vector<CombaterInArea*> out;
    for (const auto& area : _combaters)
        if (CombaterInArea* a = area.Get(); a && a->HoldsLivingMemon()) out.push_back(a);
    return out;
}

int MemonCombatTeam::GetCountAliveMemon() const { return static_cast<int>(OnlyAliveMemons().size()); }

std::vector<CombaterInArea*> MemonCombatTeam::FreeAreas() const {
    std::vector<CombaterInArea*> out;
    for (const auto& area : _combaters)
        if (CombaterInArea* a = area.Get(); a && !a->IsSettedCombat() && a->IsUnlock()) out.push_back(a);
    return out;
}

void MemonCombatTeam::ActivateTotems(bool activate) {
    for (const auto& area : _combaters)
        if (CombaterInArea* a = area.Get(); a && a->HoldsTotem()) a->ActivateTotem(activate);
}

// Every totem is switched off before any is switched on, so effects are taken back first and then
// given out afresh for the present layout.
void MemonCombatTeam::UpdateValuesTotems() {
    ActivateTotems(false);
    ActivateTotems(true);
}

void MemonCombatTeam::HideCombatersUI() {
    for (const auto& area : _combaters)
        if (CombaterInArea* a = area.Get()) a->HideUI();
}

// Totems do not keep a side alive. The event is raised on each call that finds no living memon,
// not just the first.
void MemonCombatTeam::CheckTeamDestroy() {
    if (GetCountAliveMemon() == 0) TeamKilled.Raise();
}

// Fills column 0 only, one tier 1 memon per row. The combat values are copied into the memon
// before it is placed, and without the factory service nothing is set.
void MemonCombatTeam::RandomInitTeam() {
    auto& random = Random::Source();
    for (int row = 0; row < MemonCombatPlaceData::CountRows; ++row) {
        CombaterInArea* area = FindCombater(row, 0);
        if (!area || !_memonsFactoryService) continue;
        MemonData memon;
        memon.NumberTier = 1;
        memon.Number = random.Next(1, 5);
        const CombatMemonData values = _memonsFactoryService->CalculateCombatMemonData(1, memon.Number);
        memon.Defense = values.Defense;
        memon.Hp = values.Hp;
        memon.Dps = values.Dps;
        area->HardSetMemonInPlace(memon);
    }
}

}  // namespace nk
