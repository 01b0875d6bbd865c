#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/IMouseHandler.h"
#include "game/memons/arena/spells/SpellsCore.h"

namespace nk {

class Button;
class CombaterInArea;
class GameObject;
class ILoadSaveService;
class ITranslateService;
class IUIFactoryService;
class ProgressBar;
class SpellButton;
class Text;
class Transform;
class TutorialSpellsView;

// An outline over an area the player may select in the current step of a spell; a tap selects it.
class HighlightOutlineAreaCombat final : public Component, public IMouseHandler {
public:
    static constexpr const char* TemplatePath = "HighlightOutlineAreaCombat";

    void Run(CombaterInArea& area, const std::shared_ptr<SpellsCore>& spellsCore);
    void OnMouseDown() override;
    // What a tap does.
    void Select();
    CombaterInArea* Area() const { return _combaterInArea.Get(); }

    Event<> PointerDownEvent;

private:
    Ref<CombaterInArea> _combaterInArea;
    std::weak_ptr<SpellsCore> _spellsCore;
    Subscription _killed;
};

// The row of spell buttons, in spell-type order.
class PanelSpellButtons final : public Component, public Injectable {
public:
    static constexpr const char* StartSpellButtonPath = "StartSpellButton";

    void InjectFrom(Container& container) override;
    void Init(const std::shared_ptr<SpellsCore>& spellsCore);
    SpellButton* GetFirstButtonSpell() const;
    std::vector<SpellButton*> Buttons() const;

    Ref<GameObject> _spellButtonParent;

private:
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::vector<Ref<SpellButton>> _currentSpellButtons;
};

// Tells the player what to select; shown only in a step that selects something.
class TipsSpellPanel final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void UpdateValue(StepSpellType step);
    static int TextIdOf(StepSpellType step);

    Ref<Text> _tipsText;

private:
    std::shared_ptr<ITranslateService> _translateService;
};

// The spell interface of the fight: mana bar, spell buttons, tips, the cancel button while a spell
// waits for its selections, and the highlights of the current step.
class SpellsView final : public Component, public Injectable {
public:
    static constexpr const char* Highlightoutlineareacombat = HighlightOutlineAreaCombat::TemplatePath;

    SpellsView();
    ~SpellsView() override;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ILoadSaveService> loadSaveService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);
    // Makes the fight's spells core when the controller has none, and takes it.
    void Start() override;
    void Init(const std::shared_ptr<SpellsCore>& spellsCore);
    void OnDestroy() override;

    void SetActiveStartActiveSpell(bool active);
    void TryHighlight(StepSpellType step);
    HighlightOutlineAreaCombat* GetAnyHighlight() const;
    SpellButton* GetFirstSpellButton() const;
    std::vector<HighlightOutlineAreaCombat*> Highlights() const;
    SpellsCore* Core() const { return _spellsCore.get(); }
    TutorialSpellsView* Tutorial() const { return _tutorialSpellsView.get(); }

    // Raised after the highlights of a step were made.
    Event<StepSpellType> StepSpellChanged;

    // Scene set-up.
    Ref<GameObject> _selectSpellPanel;
    Ref<GameObject> _startActiveSpellPanel;
    Ref<Button> _cancelButton;
    Ref<PanelSpellButtons> _panelSpellButtons;
    Ref<TipsSpellPanel> _tipsSpellPanel;
    Ref<ProgressBar> _progressBar;
    Vector3 _offset{0, 0, -0.1f};

private:
    void OnChangedStep(StepSpellType step);
    void RemoveHighlights();

    std::vector<Ref<HighlightOutlineAreaCombat>> _currentHighlights;
    std::shared_ptr<SpellsCore> _spellsCore;
    std::unique_ptr<TutorialSpellsView> _tutorialSpellsView;
    Subscription _changedStep, _cancel, _mana, _fightStarted;
    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
};

// The spells hints of the player's first fights: a hand at the castling button, then at a highlight
// while the first spell is cast. Each stage is saved at once and shown once.
class TutorialSpellsView {
public:
    static constexpr const char* HandTemplatePath = "TutorialHand";

    TutorialSpellsView(SpellsView& spellsView, std::shared_ptr<ILoadSaveService> loadSaveService,
                       std::shared_ptr<IUIFactoryService> uiFactoryService);
    void OnStepSpellChanged(StepSpellType step);
    void CreateTutorialHand(Component& target);
    void TryRemoveCurrentHand();
    static int GetNumberStepTutorialByStepSpell(StepSpellType step);
    // The hand shown now, if any (made on the frame after it was asked for).
    GameObject* CurrentHand() const { return _currentTutorialHand.Get(); }
    // What the current hand points at.
    Component* HandTarget() const { return _handTarget.Get(); }

private:
    Ref<SpellsView> _spellsView;
    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    Ref<GameObject> _currentTutorialHand;
    Ref<Component> _handTarget;
    Subscription _stepChanged;
    // Bumped for every hand asked for, so a hand asked for before a later one is not made.
    std::shared_ptr<int> _handRequest = std::make_shared<int>(0);
};

}  // namespace nk
