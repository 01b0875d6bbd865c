#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/rx/Observable.h"
#include "game/data/TranslateObjectData.h"
#include "game/memons/SpellType.h"

namespace nk {

class CombaterInArea;
class Combat;
class IAdapterAnalyticsService;
class IMemonCombatGameCoreService;
class MemonCombatTeam;

enum class SpellStatus { Success = 0, OneMemon = 1, NoFreeArea = 2, NoMana = 3 };

enum class StepSpellType {
    None = 0,
    HighlightCombaters = 1,
    HighlightEmptyArea = 2,
    HighlightOnlyMemons = 3,
    HighlightCombaterExceptSelected = 4,
    SpellActivated = 5,
    HighlightOnlyMemonsExceptSelected = 6,
};

// One spell: its selection steps, its refusal rules and what it does to the two selected areas.
class SpellCore {
public:
    virtual ~SpellCore() = default;
    int PriceMana = 0;

    virtual const std::vector<StepSpellType>& StepsSpell() const = 0;
    virtual void Activate(CombaterInArea& combater1, CombaterInArea& combater2) = 0;
    virtual void Init(int priceMana, std::shared_ptr<IMemonCombatGameCoreService> combatCoreService,
                      Combat& combat);
    virtual SpellStatus CheckAvailable() const = 0;
    virtual TranslateObjectData GetDescriptionTranslateData() const = 0;

protected:
    MemonCombatTeam* MyTeam() const;
    int CurrentMana() const;

    std::shared_ptr<IMemonCombatGameCoreService> _combatCoreService;
    Ref<Combat> _combat;
};

// Swaps two own combatants (memons or totems); the totem stock is left as it was.
class CastlingSpellsCore final : public SpellCore {
public:
    const std::vector<StepSpellType>& StepsSpell() const override;
    void Activate(CombaterInArea& combater1, CombaterInArea& combater2) override;
    SpellStatus CheckAvailable() const override;
    TranslateObjectData GetDescriptionTranslateData() const override;
};

// Fuses the first selected memon into the second at 0.8 of the summed values.
class MergeSpellCore final : public SpellCore {
public:
    const std::vector<StepSpellType>& StepsSpell() const override;
    void Activate(CombaterInArea& combater1, CombaterInArea& combater2) override;
    SpellStatus CheckAvailable() const override;
    TranslateObjectData GetDescriptionTranslateData() const override;

private:
    float _koefMerge = 0.8f;
};

// Copies a memon into an empty area; both then have half its values.
class CloneSpellCore final : public SpellCore {
public:
    const std::vector<StepSpellType>& StepsSpell() const override;
    void Activate(CombaterInArea& combater1, CombaterInArea& combater2) override;
    SpellStatus CheckAvailable() const override;
    TranslateObjectData GetDescriptionTranslateData() const override;

private:
    float _koefClone = 0.5f;
};

// The fight's spells and mana. A spell is cast in steps: each step names what the player may
// select; the last selection casts it. An area is never selected twice, a press on anything but a
// candidate of the current step is ignored, and a step without candidates cancels the spell.
class SpellsCore {
public:
    SpellsCore(std::shared_ptr<IMemonCombatGameCoreService> combatCoreService, Combat& combat,
               std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService);
    ~SpellsCore();
    SpellsCore(const SpellsCore&) = delete;
    SpellsCore& operator=(const SpellsCore&) = delete;

    void Dispose();
    // At the start press.
    void Run();

    SpellStatus TryStartSpell(SpellType type);
    // A tap on a highlight of that area.
    void OnPointerDown(CombaterInArea& area);
    void CancelCurrentSpell();
    void NextStep();
    void ActivateCurrentSpell();
    void ApplyManaFlask();
    SpellCore* GetSpellCore(SpellType type) const;

    // Candidates on the player's side.
    std::vector<CombaterInArea*> AllCombaters() const;
    std::vector<CombaterInArea*> OnlyMemons() const;
    std::vector<CombaterInArea*> EmtpyAreas() const;
    // What the player may select in that step now (the selected ones left out); empty for a step
    // that selects nothing.
    std::vector<CombaterInArea*> Candidates(StepSpellType step) const;
    static bool IsSelectionStep(StepSpellType step);

    CombaterInArea* FirstSelectedCombater() const;
    const std::vector<Ref<CombaterInArea>>& SelectedCombaters() const { return _selectedCombaters; }
    int MaxMana() const { return _maxMana; }
    const ReactiveProperty<int>& CountCurrentMana() const { return _countCurrentMana; }
    bool IsCasting() const { return _currentSpellCore != nullptr; }
    SpellType CurrentSpellType() const { return _currentSpellType; }
    StepSpellType CurrentStep() const;

    Event<StepSpellType> ChangedStep;
    Event<> SelectedCombaterKilled;

private:
    MemonCombatTeam* MyTeam() const;
    void StopListeningSelected();

    std::map<SpellType, std::unique_ptr<SpellCore>> _spellCores;
    ReactiveProperty<int> _countCurrentMana{0};
    int _maxMana = 0;
    std::vector<Ref<CombaterInArea>> _selectedCombaters;
    Subscription _selectedKilled;
    SpellCore* _currentSpellCore = nullptr;
    SpellType _currentSpellType = SpellType::Castling;
    int _currentNumberStep = 0;
    Subscription _flaskActivated;

    std::shared_ptr<IMemonCombatGameCoreService> _combatCoreService;
    Ref<Combat> _combat;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
};

}  // namespace nk
