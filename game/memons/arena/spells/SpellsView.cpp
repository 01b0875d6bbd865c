/*
 * Shows the spell phase of a fight and passes the player's taps on to a shared SpellsCore. Start
 * builds the core and gives it to the Combat and to Init, which subscribes the view to step
 * changes, mana and the cancel button. Each step change rebuilds the area highlights, then sets
 * the tip and switches the panels. TryHighlight ends by raising StepSpellChanged, from which the
 * tutorial picks a button or a fresh highlight for its hand. Init must come before the core runs,
 * or the first step change goes unheard.
 */
#include "game/memons/arena/spells/SpellsView.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/ITranslateService.h"
#include "game/data/UserData.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/memons/StartSpellButton.h"
#include "game/memons/arena/Combat.h"
#include "game/memons/arena/CombaterInArea.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/ProgressBar.h"

namespace nk {
namespace {
// The outline is 0.16 wider than the area, so 0.08 shows on each side of it.
constexpr float kOutlineSize = CombaterInArea::Size + 0.16f;

// The recipe for the object that TryHighlight instantiates by this path. The component is added
// last, and TryHighlight skips an object without it.
const TemplateRegistration highlightTemplate{
    HighlightOutlineAreaCombat::TemplatePath, [](GameObject& root) {
        auto& outline = root.AddComponent<SpriteRenderer>(
            "arena_highlight", Vector2{kOutlineSize, kOutlineSize}, Color::Rgb(255, 214, 90, 120));
        outline.SetPlaceholder(false);
        outline.SetSortingOrder(40);
        auto& inner = root.AddChild("Inner");
        inner.transform().SetLocalPosition({0, 0, 0.01f});
        auto& face = inner.AddComponent<SpriteRenderer>(
            "arena_highlight_face", Vector2{CombaterInArea::Size - 0.1f, CombaterInArea::Size - 0.1f},
            Color::Rgb(255, 240, 190, 40));
        face.SetPlaceholder(false);
        // One above the outline's 40, so the smaller face is drawn over it and leaves a brighter
        // rim.
        face.SetSortingOrder(41);
        // The collider has the size of the area, not of the outline, so the rim that sticks out
        // takes no taps.
        root.AddComponent<BoxCollider2D>(Vector2{CombaterInArea::Size, CombaterInArea::Size});
        root.AddComponent<HighlightOutlineAreaCombat>();
    }};

// The hand of the spells hints (the night tutorial's pointing hand, its fingertip at its pivot),
// kept just above its target (a UI element or a world object), pointing down at it.
constexpr float kHandLift = 20;

class SpellsTutorialHand final : public Component {
public:
    // A Ref, as a highlight can be destroyed while the hand points at it; the hand then stays
    // where it was until it is removed.
    Ref<Component> target;
    void LateUpdate() override {
        Component* aim = target.Get();
        auto* rect = gameObject().GetComponent<RectTransform>();
        if (!aim || !rect) return;
        // A UI target gives its centre directly: one centred at (300, 120) puts the hand at (300,
        // 140).
        if (auto* targetRect = aim->gameObject().GetComponent<RectTransform>()) {
            const Vector2 centre = targetRect->WorldCenter();
            rect->transform().SetPosition(Vector3{centre.x, centre.y + kHandLift, 0});
            return;
        }
        // A world target goes from world to screen and then into the space of the hand's parent,
        // which is why the anchored position is set here. Without a camera or a parent rect, or
        // when the conversion fails, the hand keeps its place.
        const Camera* camera = Camera::Main();
        auto* parentRect = rect->transform().Parent()
                               ? rect->transform().Parent()->GetGameObject().GetComponent<RectTransform>()
                               : nullptr;
        Vector2 local;
        if (camera && parentRect &&
            parentRect->ScreenPointToLocal(camera->WorldToScreen(aim->transform().Position()), local))
            rect->SetAnchoredPosition({local.x, local.y + kHandLift});
    }
};

// Sorts its own copy of the list. The order matters later: GetAnyHighlight returns the first live
// highlight, so the tutorial hand goes to the lowest place number.
std::vector<CombaterInArea*> InPlaceOrder(std::vector<CombaterInArea*> areas) {
    std::sort(areas.begin(), areas.end(), [](const CombaterInArea* a, const CombaterInArea* b) {
        return a->GetPlaceData().NumberPlace() < b->GetPlaceData().NumberPlace();
    });
    return areas;
}
}  // namespace

// ---- highlight

void HighlightOutlineAreaCombat::Run(CombaterInArea& area, const std::shared_ptr<SpellsCore>& spellsCore) {
    _combaterInArea = area;
    // Held weakly, so a highlight left in the scene does not keep the core alive.
    _spellsCore = spellsCore;
    // A memon killed or merged away takes its highlight with it.
    Ref<HighlightOutlineAreaCombat> self(this);
    // The handler goes through a Ref and not through this, because the highlight may already be
    // gone when its area is killed.
    _killed = area.Killed.Subscribe([self] {
        if (HighlightOutlineAreaCombat* highlight = self.Get()) Destroy(&highlight->gameObject());
    });
    AddSubscription(std::move(_killed));
}

void HighlightOutlineAreaCombat::OnMouseDown() {
    Select();
}

// Does nothing once the area or the core is gone. The core handles the selection first, so
// listeners of PointerDownEvent hear of the tap after any step change it caused.
void HighlightOutlineAreaCombat::Select() {
    CombaterInArea* area = _combaterInArea.Get();
    const std::shared_ptr<SpellsCore> core = _spellsCore.lock();
    if (!area || !core) return;
    core->OnPointerDown(*area);
    PointerDownEvent.Raise();
}

// ---- spell buttons

void PanelSpellButtons::InjectFrom(Container& container) {
    _uiFactoryService = container.Resolve<IUIFactoryService>();
}

void PanelSpellButtons::Init(const std::shared_ptr<SpellsCore>& spellsCore) {
    GameObject* parentObject = _spellButtonParent.Get();
    // Without a parent set in the scene, the buttons go under the panel itself.
    Transform* parent = parentObject ? &parentObject->transform() : &transform();
    if (!_uiFactoryService) return;
    // Castling has to stay first: GetFirstButtonSpell returns the front of the list, and the
    // tutorial's first hand points at it.
    for (SpellType type : {SpellType::Castling, SpellType::Merge, SpellType::Clone}) {
        SpellButton* button = _uiFactoryService->CreateElementUI<SpellButton>(StartSpellButtonPath, *parent);
        _currentSpellButtons.emplace_back(button);
        // A row, in spell-type order.
        const float x = (static_cast<float>(_currentSpellButtons.size()) - 2.0f) * 230.0f;
        if (auto* rect = button->gameObject().GetComponent<RectTransform>())
            rect->SetAnchoredPosition({x, 0});
        button->Run(spellsCore, type);
    }
}

// Null before Init has made the buttons, and also when the first one has been destroyed.
SpellButton* PanelSpellButtons::GetFirstButtonSpell() const {
    return _currentSpellButtons.empty() ? nullptr : _currentSpellButtons.front().Get();
}

std::vector<SpellButton*> PanelSpellButtons::Buttons() const {
    std::vector<SpellButton*> out;
    for (const auto& button : _currentSpellButtons)
        if (SpellButton* b = button.Get()) out.push_back(b);
    return out;
}

// ---- tips

void TipsSpellPanel::InjectFrom(Container& container) {
    _translateService = container.Resolve<ITranslateService>();
}

// The id 0 stands for no tip, and UpdateValue hides the panel on it.
int TipsSpellPanel::TextIdOf(StepSpellType step) {
    switch (step) {
        case StepSpellType::HighlightCombaters:
            return 220;
        case StepSpellType::HighlightCombaterExceptSelected:
            return 221;
        case StepSpellType::HighlightEmptyArea:
            return 222;
        case StepSpellType::HighlightOnlyMemons:
            return 223;
        case StepSpellType::HighlightOnlyMemonsExceptSelected:
            return 224;
        case StepSpellType::None:
        case StepSpellType::SpellActivated:
            return 0;
    }
    // Reached only by a value outside the enum, which is treated as a step without a tip.
    return 0;
}

void TipsSpellPanel::UpdateValue(StepSpellType step) {
    const int id = TextIdOf(step);
    // A step such as HighlightEmptyArea gives 222 and shows the panel; SpellActivated gives 0 and
    // hides it, with the old text left in place.
    gameObject().SetActive(id != 0);
    if (id == 0) return;
    if (Text* text = _tipsText.Get(); text && _translateService)
        text->SetText(_translateService->GetTranslate(id));
}

// ---- the view

SpellsView::SpellsView() = default;
// Defined here because the header only declares TutorialSpellsView ahead of this class, and
// destroying the unique_ptr needs the full type.
SpellsView::~SpellsView() = default;

void SpellsView::InjectFrom(Container& container) {
    Construct(container.Resolve<ILoadSaveService>(), container.Resolve<IUIFactoryService>());
}

// Takes the services directly, without a container. It has to run before Init, which copies them
// into the tutorial.
void SpellsView::Construct(std::shared_ptr<ILoadSaveService> loadSaveService,
                           std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _loadSaveService = std::move(loadSaveService);
    _uiFactoryService = std::move(uiFactoryService);
}

void SpellsView::Start() {
    // A core already given through Init is kept, and then neither a new core nor the FightStarted
    // subscription is made here.
    if (_spellsCore) return;
    Combat* combat = GameObject::FindObjectOfType<Combat>();
    Container* container = Engine::Current().GetContainer();
    if (!combat || !container) return;
    auto core = std::make_shared<SpellsCore>(container->Resolve<IMemonCombatGameCoreService>(), *combat,
                                             container->Resolve<IAdapterAnalyticsService>());
    combat->SetSpellsCore(core);
    Init(core);
    // The controller's start press runs the spells.
    std::weak_ptr<SpellsCore> weak = core;
    // Subscribed after Init, so the view is already listening when Run changes the step. The weak
    // pointer keeps the handler from prolonging the core's life.
    _fightStarted = combat->FightStarted.Subscribe([weak] {
        if (auto c = weak.lock()) c->Run();
    });
}

void SpellsView::Init(const std::shared_ptr<SpellsCore>& spellsCore) {
    _spellsCore = spellsCore;
    if (!spellsCore) return;
    // Made before the step subscription, so the tutorial hears of the very first step.
    _tutorialSpellsView = std::make_unique<TutorialSpellsView>(*this, _loadSaveService, _uiFactoryService);
    // This handler captures the view itself, so OnDestroy has to dispose of it.
    _changedStep = spellsCore->ChangedStep.Subscribe([this](StepSpellType step) { OnChangedStep(step); });
    if (Button* cancel = _cancelButton.Get()) {
        std::weak_ptr<SpellsCore> weak = spellsCore;
        _cancel = cancel->OnClick.Subscribe([weak] {
            if (auto core = weak.lock()) core->CancelCurrentSpell();
        });
    }
    // The maximum is read once and copied into the handler; a later change of it would not reach
    // the bar.
    const int maxMana = spellsCore->MaxMana();
    Ref<ProgressBar> bar = _progressBar;
    _mana = spellsCore->CountCurrentMana().Subscribe([bar, maxMana](const int& mana) {
        if (ProgressBar* progress = bar.Get()) progress->OnUpdate(IntProgressBarData{maxMana, mana});
    });
    if (PanelSpellButtons* panel = _panelSpellButtons.Get()) panel->Init(spellsCore);
    // No step event has come yet, so the idle state is set by hand: spell buttons shown,
    // active-spell panel and tip hidden.
    SetActiveStartActiveSpell(false);
    if (TipsSpellPanel* tips = _tipsSpellPanel.Get()) tips->UpdateValue(StepSpellType::None);
}

void SpellsView::OnDestroy() {
    _changedStep.Dispose();
    _cancel.Dispose();
    _mana.Dispose();
    _fightStarted.Dispose();
    // This also frees the tutorial's request counter, so a hand still waiting for the next frame
    // finds its weak pointer expired and is not made.
    _tutorialSpellsView.reset();
}

void SpellsView::OnChangedStep(StepSpellType step) {
    TryHighlight(step);
    if (TipsSpellPanel* tips = _tipsSpellPanel.Get()) tips->UpdateValue(step);
    // The active-spell panel shows only while the spell waits for a selection; None and
    // SpellActivated bring the spell buttons back.
    SetActiveStartActiveSpell(step != StepSpellType::None && step != StepSpellType::SpellActivated);
}

// The two panels exclude each other, so both are switched together.
void SpellsView::SetActiveStartActiveSpell(bool active) {
    if (GameObject* panel = _startActiveSpellPanel.Get()) panel->SetActive(active);
    if (GameObject* panel = _selectSpellPanel.Get()) panel->SetActive(!active);
}

// Highlights of killed memons are already gone and their Refs read null, so they are skipped. The
// list is emptied at once, so that lookups never return a highlight of an earlier step.
void SpellsView::RemoveHighlights() {
    for (const auto& highlight : _currentHighlights)
        if (HighlightOutlineAreaCombat* h = highlight.Get()) Destroy(&h->gameObject());
    _currentHighlights.clear();
}

void SpellsView::TryHighlight(StepSpellType step) {
    // Every step change clears the last step's highlights, so nothing selected stays selectable.
    RemoveHighlights();
    // Steps without a selection stop at the clearing above.
    if (_spellsCore && SpellsCore::IsSelectionStep(step)) {
        for (CombaterInArea* area : InPlaceOrder(_spellsCore->Candidates(step))) {
            // The offset, -0.1 in z by default, keeps the highlight off the area's own plane.
            const Vector3 position = area->GetTransformPosition() + _offset;
            GameObject* object = Resources::Instantiate(Highlightoutlineareacombat, nullptr, position);
            auto* highlight = object ? object->GetComponent<HighlightOutlineAreaCombat>() : nullptr;
            if (!highlight) continue;
            highlight->Run(*area, _spellsCore);
            _currentHighlights.emplace_back(highlight);
        }
    }
    // Raised last because the tutorial looks up a highlight straight away, and raised for None as
    // well, which is what brings the hand to the first spell button.
    StepSpellChanged.Raise(step);
}

HighlightOutlineAreaCombat* SpellsView::GetAnyHighlight() const {
    for (const auto& highlight : _currentHighlights)
        if (HighlightOutlineAreaCombat* h = highlight.Get()) return h;
    return nullptr;
}

// Unlike GetAnyHighlight, this leaves out highlights that are waiting to be destroyed, which a Ref
// can still reach.
std::vector<HighlightOutlineAreaCombat*> SpellsView::Highlights() const {
    std::vector<HighlightOutlineAreaCombat*> out;
    for (const auto& highlight : _currentHighlights)
        if (HighlightOutlineAreaCombat* h = highlight.Get(); h && !h->gameObject().IsDestroyPending())
            out.push_back(h);
    return out;
}

SpellButton* SpellsView::GetFirstSpellButton() const {
    const PanelSpellButtons* panel = _panelSpellButtons.Get();
    return panel ? panel->GetFirstButtonSpell() : nullptr;
}

// ---- tutorial

TutorialSpellsView::TutorialSpellsView(SpellsView& spellsView,
                                       std::shared_ptr<ILoadSaveService> loadSaveService,
                                       std::shared_ptr<IUIFactoryService> uiFactoryService)
    : _spellsView(spellsView),
      _loadSaveService(std::move(loadSaveService)),
      _uiFactoryService(std::move(uiFactoryService)) {
    // The handler captures this, so the subscription is kept as a member and ends with the
    // tutorial.
    _stepChanged =
        spellsView.StepSpellChanged.Subscribe([this](StepSpellType step) { OnStepSpellChanged(step); });
}

// Maps a step to a hint stage: 0 before a spell, 1 at its first selection, 2 at its second, 3 once
// it is cast. The numbers must keep growing along a cast, as OnStepSpellChanged only moves
// forward.
int TutorialSpellsView::GetNumberStepTutorialByStepSpell(StepSpellType step) {
    switch (step) {
        case StepSpellType::None:
            return 0;
        case StepSpellType::HighlightCombaters:
        case StepSpellType::HighlightEmptyArea:
        case StepSpellType::HighlightOnlyMemons:
            return 1;
        case StepSpellType::HighlightCombaterExceptSelected:
        case StepSpellType::HighlightOnlyMemonsExceptSelected:
            return 2;
        case StepSpellType::SpellActivated:
            return 3;
    }
    return 0;
}

void TutorialSpellsView::OnStepSpellChanged(StepSpellType step) {
    if (!_loadSaveService) return;
    const int stage = GetNumberStepTutorialByStepSpell(step);
    // A reference into the user data, so the assignment below changes what Save stores.
    int& saved = _loadSaveService->UserData().MemonData.TutorialSpellsStep;
    // With 1 saved, another first selection or a return to None stops here, while a second
    // selection passes as 2. Stage 0 passes only while the saved value is below 0.
    if (saved >= stage) return;
    saved = stage;
    _loadSaveService->Save();
    // Stage 3 creates no new hand, so for it this removal is the whole effect.
    TryRemoveCurrentHand();
    SpellsView* view = _spellsView.Get();
    if (!view) return;
    if (stage == 0) {
        if (SpellButton* button = view->GetFirstSpellButton()) CreateTutorialHand(*button);
    } else if (stage == 1 || stage == 2) {
        if (HighlightOutlineAreaCombat* highlight = view->GetAnyHighlight()) CreateTutorialHand(*highlight);
    }
}

void TutorialSpellsView::CreateTutorialHand(Component& target) {
    SpellsView* view = _spellsView.Get();
    if (!view) return;
    Ref<Component> aim(target);
    std::weak_ptr<int> request = _handRequest;
    // Two requests in one frame might take numbers 4 and 5; on the next frame the counter reads 5,
    // so only the second makes a hand.
    const int number = ++*_handRequest;
    Engine::Current().NextFrame(*view, [this, aim, request, number] {
        // The view (our owner) lives; a newer request or a removal since replaces this one.
        auto current = request.lock();
        // The counter is tested first: if it has expired, the tutorial is gone and
        // _uiFactoryService, reached through this, must not be read.
        if (!current || *current != number || !aim || !_uiFactoryService) return;
        GameObject* hand =
            _uiFactoryService->InstGoOnLayer(HandTemplatePath, PriorityIndexUI::AppearingOccasionally);
        if (!hand) return;
        hand->AddComponent<SpellsTutorialHand>().target = aim;
        _currentTutorialHand = *hand;
        _handTarget = aim;
    });
}

void TutorialSpellsView::TryRemoveCurrentHand() {
    // Cancels a hand that is queued but not made yet; the lines below deal with one already on
    // screen.
    ++*_handRequest;
    if (GameObject* hand = _currentTutorialHand.Get()) Destroy(hand);
    _currentTutorialHand = Ref<GameObject>();
    _handTarget = Ref<Component>();
}

}  // namespace nk
