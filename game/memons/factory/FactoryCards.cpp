/*
 * Builds the factory's memon and bottle cards and runs their dragging, tapping and countdown. Each
 * Create assembles the card's parts, stores references to them and ends in Run, which fills in
 * data and services. A drag goes through the card's own CardDrag: Begin lifts the card out of its
 * list, Move follows the pointer and End puts it back, after which the card under the pointer
 * decides which merge dialog opens. A bottle also checks its remaining time until it can be
 * opened, and that state decides what a tap does.
 */
#include "game/memons/factory/FactoryCards.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/memons/BottleWaitingText.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/TypeNotReadyMerge.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"

namespace nk {
namespace {
// One colour a tier, so a merge partner is found at a glance.
Color TierColor(int tier) {
    // Tiers other than 1 and 2 share the last colour, so the switch has a result for whatever
    // number the data holds.
    switch (tier) {
        case 1: return Color::Rgb(62, 110, 170);
        case 2: return Color::Rgb(150, 80, 180);
        default: return Color::Rgb(196, 136, 40);  // packs
    }
}

// Labels and icons let raycasts through, so a press on them lands on the card's edge image and the
// card gets the drag or tap.
Text& CardLabel(GameObject& parent, const std::string& name, const std::string& text, float size, Vector2 at,
                Vector2 box, Color color = UIBuilder::BodyColor) {
    auto& label = UIBuilder::Label(parent, name, text, size, at, box, color);
    label.SetRaycastTarget(false);
    return label;
}

Image& CardIcon(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 at, Vector2 box) {
    auto& icon = UIBuilder::Icon(parent, name, sprite, at, box);
    icon.SetRaycastTarget(false);
    return icon;
}

// The card's body: the edge image catches the pointer, the face shows the tier.
GameObject& CardBody(Transform& parent, const std::string& name, int tier) {
    GameObject& card = UIBuilder::Panel(parent.GetGameObject(), name, {0, 0}, MemonInFactoryWindow::Size);
    if (Transform* face = card.transform().Find("Face"))
        if (auto* image = face->GetGameObject().GetComponent<Image>()) image->SetColor(TierColor(tier));
    // CardDrag finds this group on the card and uses it to stop the card from catching raycasts
    // while it is dragged.
    card.AddComponent<CanvasGroup>();
    return card;
}

// The first card of type T under the pointer other than self, front-most first.
template <typename T>
T* CardUnder(Vector2 screenPoint, const T& self) {
    // A hit may be some child of a card, so the search climbs from it to the nearest T. Hits
    // outside a card of that type are passed over, which is why a bottle dropped on a memon card
    // finds no partner.
    for (const RaycastResult& hit : EventSystem::Current().RaycastAll(screenPoint)) {
        if (!hit.gameObject) continue;
        T* card = hit.gameObject->GetComponentInParent<T>();
        // By the time of the lookup End has made the dragged card catch raycasts again, so it can
        // be among the hits itself.
        if (!card || card == &self) continue;
        return card;
    }
    return nullptr;
}
}  // namespace

// ---- stats block

void CombatInfoDisplay::Run(const CombatMemonData& data) {
    if (Text* t = _textHP.Get()) t->SetText(std::to_string(data.Hp));
    if (Text* t = _textDefense.Get()) t->SetText(std::to_string(data.Defense));
    if (Text* t = _textDps.Get()) t->SetText(std::to_string(data.Dps));
}

void CombatInfoDisplay::ShowSelectedTeamCombat(bool selected) {
    if (GameObject* mark = _checkMark.Get()) mark->SetActive(selected);
}

// ---- dragging

void CardDrag::Begin(Component& card, Vector2 pointer) {
    Transform* parent = card.transform().Parent();
    auto* rect = card.gameObject().GetComponent<RectTransform>();
    // Leaving here keeps _active false, so the Move and End calls that follow do nothing.
    if (!parent || !rect) return;
    _active = true;
    // Place, index and layout are noted before the reparenting below, since End needs the values
    // the card had inside its list.
    _parent = parent->GetGameObject();
    _anchoredPosition = rect->AnchoredPosition();
    _siblingIndex = card.transform().SiblingIndex();
    _layout = parent->GetGameObject().GetComponent<LayoutGroup>();
    // With the layout off, the remaining cards are not rearranged while this one is out.
    if (LayoutGroup* layout = _layout.Get()) layout->SetEnabled(false);
    // Above the list while it moves.
    if (Transform* above = parent->Parent()) card.transform().SetParent(above, true);
    card.transform().SetAsLastSibling();
    Vector2 local;
    auto* holder = card.transform().Parent()->GetGameObject().GetComponent<RectTransform>();
    // Keeps the grabbed point under the pointer. With the pointer at local (130, 80) and the card
    // at (100, 50) the offset is (30, 30); a move to (200, 80) then puts the card at (170, 50). If
    // the point can't be converted the offset is zero, and the card's anchored position goes
    // straight to the pointer.
    _offset = (holder && holder->ScreenPointToLocal(pointer, local)) ? local - rect->AnchoredPosition() : Vector2{};
    if (auto* group = card.gameObject().GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(false);
}

// Positions are worked out in the temporary parent's space, the same one Begin measured the offset
// in. A point that can't be converted leaves the card where it is.
void CardDrag::Move(Component& card, Vector2 pointer) const {
    if (!_active) return;
    Transform* parent = card.transform().Parent();
    auto* holder = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    auto* rect = card.gameObject().GetComponent<RectTransform>();
    Vector2 local;
    if (holder && rect && holder->ScreenPointToLocal(pointer, local)) rect->SetAnchoredPosition(local - _offset);
}

// Undoes Begin in an order that matters: the old parent comes first, because the sibling index and
// anchored position only mean something beneath it, and the layout wakes last, when the card is
// back among its siblings. If the old parent is gone the card stays under the temporary one, but
// raycasts are still restored.
void CardDrag::End(Component& card, bool keepIndex) {
    if (!_active) return;
    _active = false;
    if (auto* group = card.gameObject().GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(true);
    if (GameObject* parent = _parent.Get()) {
        card.transform().SetParent(&parent->transform(), false);
        if (keepIndex) card.transform().SetSiblingIndex(_siblingIndex);
        if (auto* rect = card.gameObject().GetComponent<RectTransform>()) rect->SetAnchoredPosition(_anchoredPosition);
    }
    if (LayoutGroup* layout = _layout.Get()) layout->SetEnabled(true);
}

// ---- memon card

MemonInFactoryWindow& MemonInFactoryWindow::Create(Transform& parent, const MemonData& memon,
                                                   std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                                                   std::shared_ptr<IUIFactoryService> uiFactoryService) {
    GameObject& card = CardBody(parent, "Memon_" + memon.Guid, memon.NumberTier);
    auto& component = card.AddComponent<MemonInFactoryWindow>();
    component._image = CardIcon(card, "MemonImage", "", {0, 36}, {140, 140});
    auto& info = card.AddComponent<CombatInfoDisplay>();
    CardIcon(card, "HpIcon", "arena_heart", {-66, -62}, {28, 28});
    info._textHP = CardLabel(card, "HpText", "", 24, {-22, -62}, {62, 30});
    CardIcon(card, "DefenseIcon", "arena_shield", {20, -62}, {28, 28});
    info._textDefense = CardLabel(card, "DefenseText", "", 24, {58, -62}, {62, 30});
    CardIcon(card, "DpsIcon", "arena_sword", {-24, -94}, {28, 28});
    info._textDps = CardLabel(card, "DpsText", "", 24, {18, -94}, {62, 30});
    component._combatInfoDisplay = info;
    // Run comes last because it writes into the picture and stats references set above.
    component.Run(memon, std::move(memonsFactoryService), std::move(uiFactoryService));
    return component;
}

void MemonInFactoryWindow::Run(const MemonData& memon, std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                               std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _memonData = memon;
    // Stored before the picture is set, since ImageSprite asks this service for the name.
    _memonsFactoryService = std::move(memonsFactoryService);
    _uiFactoryService = std::move(uiFactoryService);
    if (Image* image = _image.Get()) image->SetSprite(ImageSprite());
    if (CombatInfoDisplay* info = _combatInfoDisplay.Get()) info->Run(memon.GetCombatMemonData());
}

std::string MemonInFactoryWindow::ImageSprite() const {
    return _memonsFactoryService ? _memonsFactoryService->GetMemonImageByNumber(_memonData.Number, _memonData.NumberTier)
                                 : std::string();
}

void MemonInFactoryWindow::OnBeginDrag(PointerEventData& eventData) {
    // A blocked card never activates its drag, so OnDrag and OnEndDrag need no check of their own.
    if (_isBlocked) return;
    _drag.Begin(*this, eventData.position);
}

void MemonInFactoryWindow::OnDrag(PointerEventData& eventData) { _drag.Move(*this, eventData.position); }

void MemonInFactoryWindow::OnEndDrag(PointerEventData& eventData) {
    if (!_drag.Active()) return;
    // Back in place first: a dialog opened now finds the list as it was.
    _drag.End(*this, true);
    MemonInFactoryWindow* other = CardUnder(eventData.position, *this);
    if (!other || !_memonsFactoryService || !_uiFactoryService) return;
    // Only the dragged card is held against the limit. With a limit of 3, tier 3 dropped on tier 1
    // reports MaxLevel, tier 1 on tier 3 reports NotEqualLevel, and tier 2 on tier 2 opens the
    // merge window with the dragged card first.
    if (_memonData.NumberTier >= _memonsFactoryService->GetMaxLevel()) {
        _uiFactoryService->ShowNotReadyMergeWindow(TypeNotReadyMerge::MaxLevel);
    } else if (_memonData.NumberTier == other->GetMemonData().NumberTier) {
        _uiFactoryService->ShowMergeMemonWindow(*this, *other);
    } else {
        _uiFactoryService->ShowNotReadyMergeWindow(TypeNotReadyMerge::NotEqualLevel);
    }
}

void MemonInFactoryWindow::OnPointerClick(PointerEventData& eventData) {
    // A drop on itself is no tap.
    if (_isBlocked || eventData.dragging || !_uiFactoryService) return;
    _uiFactoryService->ShowSendMemonWindow(ImageSprite());
}

// ---- bottle card

BottleMemon& BottleMemon::Create(Transform& parent, const BottleData& bottle,
                                 std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                                 std::shared_ptr<IUIFactoryService> uiFactoryService) {
    GameObject& card = CardBody(parent, "Bottle_" + std::to_string(bottle.Id), bottle.NumberTier);
    auto& component = card.AddComponent<BottleMemon>();
    component._bottleImage = CardIcon(card, "BottleImage", "", {0, 36}, {140, 140});
    // The waiting group and the open marker occupy the same spot at (0, -78). The marker starts
    // hidden, and CheckWaiting swaps the two when the time is up.
    GameObject& waiting = card.AddChild("WaitingGroup");
    UIBuilder::Place(waiting, {0, -78}, {168, 52});
    waiting.AddComponent<Image>("ui_panel", Color::Rgb(20, 16, 34, 200)).SetRaycastTarget(false);
    CardIcon(waiting, "TimerIcon", "icon_timer", {-66, 0}, {32, 32});
    component._waitingTimeText = CardLabel(waiting, "WaitingTimeText", "", 26, {18, 0}, {130, 40});
    component._waitingGroup = waiting;
    GameObject& open = card.AddChild("ButtonOpen");
    UIBuilder::Place(open, {0, -78}, {150, 52});
    // The marker looks like a button but has no Button component; a tap passes through it to the
    // card, whose OnPointerClick opens the bottle.
    open.AddComponent<Image>("ui_button", UIBuilder::ConfirmColor).SetRaycastTarget(false);
    CardLabel(open, "Label", "OPEN", 30, {0, 0}, {150, 52}, Color::White()).SetBold(true);
    open.SetActive(false);
    component._buttonOpen = open;
    component.Run(bottle, std::move(memonsFactoryService), std::move(uiFactoryService));
    return component;
}

void BottleMemon::Run(const BottleData& bottle, std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                      std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _bottleData = bottle;
    _memonsFactoryService = std::move(memonsFactoryService);
    _uiFactoryService = std::move(uiFactoryService);
    if (Image* image = _bottleImage.Get()) image->SetSprite(ImageSprite());
    // Checked once right away, so the countdown shows its text without a second's delay and a
    // bottle that is already due starts no routine.
    CheckWaiting();
    if (_isAvailableOpen) return;
    // The card is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures would live in the lambda object, which is gone after this statement.
    StartCoroutine([](BottleMemon* self) -> Routine {
        // The routine stops with its card, so the card is here whenever it resumes.
        while (!self->IsAvailableOpen()) {
            co_await WaitForSecondsRealtime(1);
            self->CheckWaiting();
        }
    }(this));
}

std::string BottleMemon::ImageSprite() const {
    return _memonsFactoryService ? _memonsFactoryService->GetBottleImage(_bottleData.NumberTier) : std::string();
}

// A positive remainder only rewrites the text, so 1 still waits while 0 or less swaps the group
// for the open marker. Once open, further calls return at the top and the card never goes back to
// waiting.
void BottleMemon::CheckWaiting() {
    if (!_memonsFactoryService || _isAvailableOpen) return;
    const int64_t remaining = _memonsFactoryService->LastWaitingTime(_bottleData);
    if (remaining > 0) {
        if (Text* text = _waitingTimeText.Get()) text->SetText(BottleWaitingText(remaining));
        return;
    }
    if (GameObject* group = _waitingGroup.Get()) group->SetActive(false);
    SetAvailableOpen();
}

void BottleMemon::SetAvailableOpen() {
    if (GameObject* open = _buttonOpen.Get()) open->SetActive(true);
    _isAvailableOpen = true;
}

void BottleMemon::OnBeginDrag(PointerEventData& eventData) {
    if (_isBlocked) return;
    _drag.Begin(*this, eventData.position);
}

void BottleMemon::OnDrag(PointerEventData& eventData) { _drag.Move(*this, eventData.position); }

void BottleMemon::OnEndDrag(PointerEventData& eventData) {
    if (!_drag.Active()) return;
    _drag.End(*this, true);
    BottleMemon* other = CardUnder(eventData.position, *this);
    if (!other || !_memonsFactoryService || !_uiFactoryService) return;
    // Same order of tests as for memon cards. Whether either bottle can already be opened plays no
    // part in it.
    if (_bottleData.NumberTier >= _memonsFactoryService->GetMaxLevel()) {
        _uiFactoryService->ShowNotReadyMergeWindow(TypeNotReadyMerge::MaxLevel);
    } else if (_bottleData.NumberTier == other->GetBottleData().NumberTier) {
        _uiFactoryService->ShowMergeBottleWindow(*this, *other);
    } else {
        _uiFactoryService->ShowNotReadyMergeWindow(TypeNotReadyMerge::NotEqualLevel);
    }
}

// Before the countdown ends a tap opens the bottle's window; afterwards it tries to open the
// bottle, and the card is destroyed only if the service agrees.
void BottleMemon::OnPointerClick(PointerEventData& eventData) {
    if (_isBlocked || eventData.dragging || !_memonsFactoryService || !_uiFactoryService) return;
    if (!_isAvailableOpen) {
        _uiFactoryService->ShowMemonBottleWindow(*this);
        return;
    }
    // Refused at exactly 0 s left: the card stays for the next tap.
    if (_memonsFactoryService->TryOpenBottle(_bottleData)) Destroy(&gameObject());
}

}  // namespace nk
