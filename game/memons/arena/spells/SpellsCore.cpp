/*
 * Runs spell casting as a small state machine on the player's side and holds the mana that pays
 * for it. TryStartSpell asks the chosen spell whether it may start, then NextStep walks that
 * spell's step list; an accepted press in OnPointerDown stores an area and moves on, until the
 * last step calls ActivateCurrentSpell. The current spell, the step number and the selected areas
 * are the shared state, and a null _currentSpellCore means nothing is being cast. Spells read the
 * mana through Combat, which gets it back from SpellsCore. A cancelled cast costs nothing, because
 * the price is taken after the spell has acted.
 */
#include "game/memons/arena/spells/SpellsCore.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "game/data/MemonData.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/memons/MemonCombatGameCoreConfig.h"
#include "game/memons/TotemModel.h"
#include "game/memons/arena/ArenaRecord.h"
#include "game/memons/arena/Combat.h"
#include "game/memons/arena/CombaterInArea.h"
#include "game/memons/arena/MemonCombatTeam.h"
#include "game/online/IAdapterAnalyticsService.h"

namespace nk {
namespace {
// Sums of two record values stay integers; a sum past the int range saturates.
int SaturatedSum(int a, int b) {
    // Widening before the addition avoids int overflow: 2,000,000,000 twice is 4,000,000,000 here
    // and comes back as 2,147,483,647.
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// These names label the entries in the arena record; the last return covers a value outside the
// three cases.
const char* SpellName(SpellType type) {
    switch (type) {
        case SpellType::Castling:
            return "Castling";
        case SpellType::Merge:
            return "Merge";
        case SpellType::Clone:
            return "Clone";
    }
    return "Unknown";
}

// Compares addresses, so a null area, as from a selection destroyed since, removes no living area
// from the list.
void Without(std::vector<CombaterInArea*>& areas, const CombaterInArea* area) {
    std::erase(areas, area);
}
}  // namespace

// ---- one spell

void SpellCore::Init(int priceMana, std::shared_ptr<IMemonCombatGameCoreService> combatCoreService,
                     Combat& combat) {
    PriceMana = priceMana;
    _combatCoreService = std::move(combatCoreService);
    // Held as a Ref and looked up on each use, so MyTeam gives null and CurrentMana gives 0 once
    // the fight is gone.
    _combat = combat;
}

MemonCombatTeam* SpellCore::MyTeam() const {
    const Combat* combat = _combat.Get();
    return combat ? combat->GetMemonCombatTeam(MemonCombatTeamType::My) : nullptr;
}

int SpellCore::CurrentMana() const {
    const Combat* combat = _combat.Get();
    return combat ? combat->CurrentCountMana() : 0;
}

const std::vector<StepSpellType>& CastlingSpellsCore::StepsSpell() const {
    // Index 0 is the idle step. NextStep increments before it reads, so a cast begins at index 1.
    // The two selection steps match the two areas Activate takes; a list with fewer would make
    // ActivateCurrentSpell cancel.
    static const std::vector<StepSpellType> steps{StepSpellType::None, StepSpellType::HighlightCombaters,
                                                  StepSpellType::HighlightCombaterExceptSelected,
                                                  StepSpellType::SpellActivated};
    return steps;
}

SpellStatus CastlingSpellsCore::CheckAvailable() const {
    // Mana is tested first, so a player short of mana who also has a single memon is told NoMana.
    if (CurrentMana() < PriceMana) return SpellStatus::NoMana;
    const MemonCombatTeam* team = MyTeam();
    if (team && team->GetCountAliveMemon() == 1) return SpellStatus::OneMemon;
    return SpellStatus::Success;
}

void CastlingSpellsCore::Activate(CombaterInArea& combater1, CombaterInArea& combater2) {
    // Both contents are copied before either area changes, since the first HardSetCombater
    // overwrites what the second one still needs. If either copy is missing, neither area is
    // touched.
    const std::optional<CombaterInAreaData> first = combater1.GetCombaterInAreaData();
    const std::optional<CombaterInAreaData> second = combater2.GetCombaterInAreaData();
    if (!first || !second) return;
    combater1.HardSetCombater(*second, true);
    combater2.HardSetCombater(*first, true);
    // Putting a totem in charged the stock: moving one costs nothing.
    for (CombaterInArea* area : {&combater1, &combater2})
        if (area->HoldsTotem() && area->IsMine() && _combatCoreService)
            _combatCoreService->IncCountTotem(area->GetTotemType(), 1);
    // Comes after both areas have their new occupants, so the totem values are worked out on the
    // finished layout.
    if (MemonCombatTeam* team = MyTeam()) team->UpdateValuesTotems();
}

TranslateObjectData CastlingSpellsCore::GetDescriptionTranslateData() const {
    return TranslateObjectData{0, 212, {}};
}

const std::vector<StepSpellType>& MergeSpellCore::StepsSpell() const {
    static const std::vector<StepSpellType> steps{StepSpellType::None, StepSpellType::HighlightOnlyMemons,
                                                  StepSpellType::HighlightOnlyMemonsExceptSelected,
                                                  StepSpellType::SpellActivated};
    return steps;
}

SpellStatus MergeSpellCore::CheckAvailable() const {
    if (CurrentMana() < PriceMana) return SpellStatus::NoMana;
    const MemonCombatTeam* team = MyTeam();
    if (team && team->GetCountAliveMemon() == 1) return SpellStatus::OneMemon;
    return SpellStatus::Success;
}

void MergeSpellCore::Activate(CombaterInArea& combater1, CombaterInArea& combater2) {
    // One area as both arguments would add a memon to itself and then kill the result.
    if (&combater1 == &combater2) return;
    // Current hp and defense are read before combater2 gets its new memon, because they are needed
    // afterwards for the fused life values.
    const int ha = combater1.GetCurrentHp(), da = combater1.GetCurrentDefense();
    const int hb = combater2.GetCurrentHp(), db = combater2.GetCurrentDefense();
    const MemonData& a = combater1.GetMemonData();
    const MemonData& b = combater2.GetMemonData();
    MemonData merged;
    merged.Number = SaturatedSum(a.Number, b.Number);
    merged.NumberTier = a.NumberTier;
    // The sum is taken first and scaled once: 60 and 40 hp give 100, then 80.
    merged.Defense = TruncMultiply(_koefMerge, SaturatedSum(a.Defense, b.Defense));
    merged.Hp = TruncMultiply(_koefMerge, SaturatedSum(a.Hp, b.Hp));
    merged.Dps = TruncMultiply(_koefMerge, SaturatedSum(a.Dps, b.Dps));
    merged.TimeCreated = 0;
    combater2.HardSetMemonInPlace(merged);
    // Damage taken so far carries over. Two memons of 100 hp with 60 and 20 left become one of 160
    // with 64 left. It follows HardSetMemonInPlace so that the values apply to the memon just
    // placed.
    combater2.LifeCombat().SetValue(TruncMultiply(_koefMerge, SaturatedSum(hb, ha)),
                                    TruncMultiply(_koefMerge, SaturatedSum(db, da)));
    // The fused memon already stands when the first one dies. ActivateCurrentSpell has dropped its
    // Killed subscription by now, so this death does not cancel the spell.
    combater1.KillCombat();
    if (MemonCombatTeam* team = MyTeam()) team->UpdateValuesTotems();
}

TranslateObjectData MergeSpellCore::GetDescriptionTranslateData() const {
    // The description shows the factor as a percentage, here 80.
    return TranslateObjectData{0, 228, {TruncMultiply(_koefMerge, 100)}};
}

const std::vector<StepSpellType>& CloneSpellCore::StepsSpell() const {
    static const std::vector<StepSpellType> steps{StepSpellType::None, StepSpellType::HighlightOnlyMemons,
                                                  StepSpellType::HighlightEmptyArea,
                                                  StepSpellType::SpellActivated};
    return steps;
}

SpellStatus CloneSpellCore::CheckAvailable() const {
    if (CurrentMana() < PriceMana) return SpellStatus::NoMana;
    const MemonCombatTeam* team = MyTeam();
    // Unlike in the other two spells, a missing team is a refusal here: no team means no area to
    // copy into.
    if (!team || team->FreeAreas().empty()) return SpellStatus::NoFreeArea;
    return SpellStatus::Success;
}

void CloneSpellCore::Activate(CombaterInArea& combater1, CombaterInArea& combater2) {
    if (&combater1 == &combater2) return;
    const int ha = combater1.GetCurrentHp(), da = combater1.GetCurrentDefense();
    // A reference, not a copy. The clone is filled in completely before combater1 is overwritten,
    // and source is not read after that.
    const MemonData& source = combater1.GetMemonData();
    MemonData clone;
    clone.Number = source.Number;
    clone.NumberTier = source.NumberTier;
    clone.Defense = TruncMultiply(_koefClone, source.Defense);
    clone.Hp = TruncMultiply(_koefClone, source.Hp);
    clone.Dps = TruncMultiply(_koefClone, source.Dps);
    clone.TimeCreated = 0;
    combater1.HardSetMemonInPlace(clone);
    combater2.HardSetMemonInPlace(clone);
    // Original and copy get the same share of the life left: 70 of 100 hp becomes 35 of 50 in both
    // areas.
    for (CombaterInArea* area : {&combater1, &combater2})
        area->LifeCombat().SetValue(TruncMultiply(_koefClone, ha), TruncMultiply(_koefClone, da));
    if (MemonCombatTeam* team = MyTeam()) team->UpdateValuesTotems();
}

TranslateObjectData CloneSpellCore::GetDescriptionTranslateData() const {
    return TranslateObjectData{0, 214, {TruncMultiply(_koefClone, 100)}};
}

// ---- the fight's spells

SpellsCore::SpellsCore(std::shared_ptr<IMemonCombatGameCoreService> combatCoreService, Combat& combat,
                       std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService)
    : _combatCoreService(std::move(combatCoreService)),
      _combat(combat),
      _adapterAnalyticsService(std::move(adapterAnalyticsService)) {
    _spellCores[SpellType::Castling] = std::make_unique<CastlingSpellsCore>();
    _spellCores[SpellType::Merge] = std::make_unique<MergeSpellCore>();
    _spellCores[SpellType::Clone] = std::make_unique<CloneSpellCore>();
    const MemonCombatGameCoreConfig* config =
        _combatCoreService ? &_combatCoreService->GetCombatConfig() : nullptr;
    // Without a service the maximum and the prices below are all 0, and 0 < 0 is false, so mana
    // refuses no spell.
    _maxMana = config ? config->CountManaInManabar() : 0;
    _countCurrentMana.SetValue(_maxMana);
    if (_combatCoreService)
        _flaskActivated = _combatCoreService->FlaskActivated.Subscribe([this] { ApplyManaFlask(); });
    for (auto& [type, spell] : _spellCores)
        spell->Init(config ? config->GetPriceSpell(type) : 0, _combatCoreService, combat);
}

SpellsCore::~SpellsCore() {
    Dispose();
}

// Both callbacks capture this object, so the destructor calls Dispose too, before the members they
// use go away.
void SpellsCore::Dispose() {
    _flaskActivated.Dispose();
    _selectedKilled.Dispose();
}

void SpellsCore::Run() {
    // Tells listeners to show the idle state; the mana and any selection stay as they are.
    ChangedStep.Raise(StepSpellType::None);
}

MemonCombatTeam* SpellsCore::MyTeam() const {
    const Combat* combat = _combat.Get();
    return combat ? combat->GetMemonCombatTeam(MemonCombatTeamType::My) : nullptr;
}

SpellCore* SpellsCore::GetSpellCore(SpellType type) const {
    auto it = _spellCores.find(type);
    return it == _spellCores.end() ? nullptr : it->second.get();
}

SpellStatus SpellsCore::TryStartSpell(SpellType type) {
    SpellCore* spell = GetSpellCore(type);
    // An unknown type also reports NoMana. A refusal, here or below, leaves a cast already in
    // progress untouched.
    if (!spell) return SpellStatus::NoMana;
    const SpellStatus status = spell->CheckAvailable();
    if (status != SpellStatus::Success) return status;
    // A cast in progress is replaced. Its first selected memon must no longer be listened to, or
    // its death would cancel the new spell.
    StopListeningSelected();
    _currentSpellCore = spell;
    _currentSpellType = type;
    _currentNumberStep = 0;
    _selectedCombaters.clear();
    if (_adapterAnalyticsService) _adapterAnalyticsService->SendStartActivationSpell(type);
    // May cancel at once when the first step has no candidates, so Success does not guarantee that
    // IsCasting is true afterwards.
    NextStep();
    return SpellStatus::Success;
}

StepSpellType SpellsCore::CurrentStep() const {
    if (!_currentSpellCore) return StepSpellType::None;
    const auto& steps = _currentSpellCore->StepsSpell();
    const size_t index = static_cast<size_t>(_currentNumberStep);
    return index < steps.size() ? steps[index] : StepSpellType::None;
}

bool SpellsCore::IsSelectionStep(StepSpellType step) {
    return step != StepSpellType::None && step != StepSpellType::SpellActivated;
}

void SpellsCore::NextStep() {
    if (!_currentSpellCore) return;
    const auto& steps = _currentSpellCore->StepsSpell();
    // For Castling the number goes from 0 to 1 on start, to 2 after the first press and to 3,
    // SpellActivated, after the second.
    ++_currentNumberStep;
    if (static_cast<size_t>(_currentNumberStep) >= steps.size()) {
        CancelCurrentSpell();
        return;
    }
    const StepSpellType step = steps[static_cast<size_t>(_currentNumberStep)];
    // Nothing left to select (e.g. the other memon died meanwhile): the spell cannot go on.
    if (IsSelectionStep(step) && Candidates(step).empty()) {
        CancelCurrentSpell();
        return;
    }
    // Listeners hear of SpellActivated before the effect takes place; ActivateCurrentSpell raises
    // None once it is done.
    ChangedStep.Raise(step);
    if (step == StepSpellType::SpellActivated) {
        if (_adapterAnalyticsService) _adapterAnalyticsService->SendActivatedSpell(_currentSpellType);
        ActivateCurrentSpell();
    }
}

void SpellsCore::OnPointerDown(CombaterInArea& area) {
    const StepSpellType step = CurrentStep();
    if (!IsSelectionStep(step)) return;
    const std::vector<CombaterInArea*> candidates = Candidates(step);
    if (std::find(candidates.begin(), candidates.end(), &area) == candidates.end()) return;
    _selectedCombaters.emplace_back(area);
    // Only the first pick needs watching, as the second leads straight to the cast. A totem picked
    // first has no living memon to watch.
    if (_selectedCombaters.size() == 1 && area.HoldsLivingMemon()) {
        _selectedKilled = area.LifeCombat().Killed.Subscribe([this] {
            // Raised before the cancel, which clears the selection, so listeners can still ask
            // FirstSelectedCombater who died.
            SelectedCombaterKilled.Raise();
            CancelCurrentSpell();
        });
    }
    NextStep();
}

void SpellsCore::StopListeningSelected() {
    _selectedKilled.Dispose();
}

void SpellsCore::CancelCurrentSpell() {
    // Remembered before the reset, so a call with nothing being cast leaves no cancelled entry in
    // the record, though None is still raised.
    const bool wasCasting = _currentSpellCore != nullptr;
    _currentNumberStep = 0;
    _currentSpellCore = nullptr;
    StopListeningSelected();
    _selectedCombaters.clear();
    if (wasCasting) ArenaRecord::Spell(SpellName(_currentSpellType), {{"cancelled", true}});
    ChangedStep.Raise(StepSpellType::None);
}

void SpellsCore::ActivateCurrentSpell() {
    SpellCore* spell = _currentSpellCore;
    if (!spell || _selectedCombaters.size() < 2) {
        CancelCurrentSpell();
        return;
    }
    CombaterInArea* first = _selectedCombaters[0].Get();
    CombaterInArea* second = _selectedCombaters[1].Get();
    // A selected area may have been destroyed since its press, in which case its Ref gives null.
    if (!first || !second || first == second) {
        CancelCurrentSpell();
        return;
    }
    const ArenaRecord::Fields where{{"first", ArenaRecord::Where(*first)},
                                    {"second", ArenaRecord::Where(*second)}};
    // The selections no longer cancel anything: the spell acts now.
    StopListeningSelected();
    // Cleared before Activate, so whatever the spell sets off already finds no cast in progress;
    // the local pointer keeps the spell at hand.
    _currentSpellCore = nullptr;
    _currentNumberStep = 0;
    spell->Activate(*first, *second);
    // Cannot go below zero through a normal cast: TryStartSpell let the spell begin only with at
    // least its price in mana.
    _countCurrentMana.SetValue(_countCurrentMana.Value() - spell->PriceMana);
    ArenaRecord::Fields fields = where;
    fields["mana"] = _countCurrentMana.Value();
    ArenaRecord::Spell(SpellName(_currentSpellType), fields);
    ChangedStep.Raise(StepSpellType::None);
}

void SpellsCore::ApplyManaFlask() {
    const MemonCombatGameCoreConfig* config =
        _combatCoreService ? &_combatCoreService->GetCombatConfig() : nullptr;
    const int perFlask = config ? config->CountManaInFlask() : 0;
    const int64_t next = int64_t{_countCurrentMana.Value()} + perFlask;
    // Mana above the maximum is lost: with a maximum of 100, a flask of 50 on top of 80 gives 100.
    _countCurrentMana.SetValue(static_cast<int>(std::clamp<int64_t>(next, 0, _maxMana)));
}

CombaterInArea* SpellsCore::FirstSelectedCombater() const {
    return _selectedCombaters.empty() ? nullptr : _selectedCombaters.front().Get();
}

std::vector<CombaterInArea*> SpellsCore::AllCombaters() const {
    std::vector<CombaterInArea*> out;
    if (const MemonCombatTeam* team = MyTeam())
        for (CombaterInArea* area : team->Combaters())
            if (area && (area->HoldsLivingMemon() || area->HoldsTotem())) out.push_back(area);
    return out;
}

std::vector<CombaterInArea*> SpellsCore::OnlyMemons() const {
    const MemonCombatTeam* team = MyTeam();
    return team ? team->OnlyAliveMemons() : std::vector<CombaterInArea*>{};
}

std::vector<CombaterInArea*> SpellsCore::EmtpyAreas() const {
    const MemonCombatTeam* team = MyTeam();
    return team ? team->FreeAreas() : std::vector<CombaterInArea*>{};
}

std::vector<CombaterInArea*> SpellsCore::Candidates(StepSpellType step) const {
    std::vector<CombaterInArea*> out;
    // Worked out anew from the side's present state on each call, so a memon that died since the
    // last step is no longer offered.
    switch (step) {
        case StepSpellType::HighlightCombaters:
        case StepSpellType::HighlightCombaterExceptSelected:
            out = AllCombaters();
            break;
        case StepSpellType::HighlightOnlyMemons:
        case StepSpellType::HighlightOnlyMemonsExceptSelected:
            out = OnlyMemons();
            break;
        case StepSpellType::HighlightEmptyArea:
            out = EmtpyAreas();
            break;
        case StepSpellType::None:
        case StepSpellType::SpellActivated:
            return out;
    }
    // An area is never selected twice.
    for (const Ref<CombaterInArea>& selected : _selectedCombaters) Without(out, selected.Get());
    return out;
}

// The controller's view of the mana lives with the spells.
int Combat::CurrentCountMana() const {
    // Reads as 0 while the fight has no spells core.
    return _spellsCore ? _spellsCore->CountCurrentMana().Value() : 0;
}

}  // namespace nk
