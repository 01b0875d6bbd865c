/*
 * Shows the owned memons as a scrolling row of cards and lets them be dragged onto the arena's
 * areas. The group's Run creates the cards once, and Relayout sets their places from those that
 * are active and still in the row. A drag moves the card from the row to the canvas and remembers
 * where it came from. DropOn then either hands it to an area and puts it back in the row hidden,
 * or returns it to the list.
 */
#include "game/memons/arena/ArenaPlacement.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/arena/CombaterInArea.h"
#include "game/ui/UIBuilder.h"

namespace nk {
namespace {
constexpr Vector2 kCardSize{150, 196};
constexpr float kCardSpacing = 14;

// Null when the engine has no container; both callers test for it.
std::shared_ptr<IMemonsFactoryService> Factory() {
    Container* container = Engine::Current().GetContainer();
    return container ? container->Resolve<IMemonsFactoryService>() : nullptr;
}

void ValueLine(GameObject& card, const std::string& name, const std::string& icon, int value, float y) {
    UIBuilder::Icon(card, name + "Icon", icon, {-42, y}, {34, 34});
    UIBuilder::Label(card, name + "Text", std::to_string(value), 28, {22, y}, {100, 34});
}
}  // namespace

SelectableAreaCombatMemon& SelectableAreaCombatMemon::Create(Transform& parent, const MemonData& memon,
                                                             Vector2 position) {
    GameObject& card = UIBuilder::Panel(parent.GetGameObject(), "SelectableAreaMemon_" + std::to_string(memon.Number),
                                        position, kCardSize);
    auto& component = card.AddComponent<SelectableAreaCombatMemon>();
    component.Run(memon);
    return component;
}

// Adds the picture and value lines as new children on each call, so it belongs to a freshly
// created card, as in Create.
void SelectableAreaCombatMemon::Run(const MemonData& memon) {
    _memonData = memon;
    auto factory = Factory();
    GameObject& card = gameObject();
    UIBuilder::Icon(card, "MemonImage", factory ? factory->GetMemonImageByNumber(memon.Number, memon.NumberTier) : "",
                    {0, 44}, {104, 104});
    ValueLine(card, "Defense", "arena_shield", memon.Defense, -22);
    ValueLine(card, "Hp", "arena_heart", memon.Hp, -52);
    ValueLine(card, "Dps", "arena_sword", memon.Dps, -82);
}

void SelectableAreaCombatMemon::BringBack() { ReturnToList(); }

void SelectableAreaCombatMemon::ReturnToList() {
    // Activated before Relayout, which counts only active cards.
    gameObject().SetActive(true);
    GameObject* parent = _formerParent.Get();
    // No remembered parent means that the card is not out on a drag, so there is no place to
    // restore.
    if (!parent) return;
    transform().SetParent(&parent->transform(), false);
    transform().SetSiblingIndex(_formerSibling);
    // This position stands for a card without a group; in a group, Relayout sets it anew.
    if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->SetAnchoredPosition(_formerPosition);
    _formerParent = Ref<GameObject>();
    if (GroupSelectableAreaMemon* group = _group.Get()) group->Relayout();
}

void SelectableAreaCombatMemon::OnBeginDrag(PointerEventData& eventData) {
    Transform* parent = transform().Parent();
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!parent || !rect) return;
    // Parent, sibling index and position are saved before the move to the canvas, which changes
    // all three. The row is not laid out again here, so the card's gap stays open during the drag.
    _formerParent = parent->GetGameObject();
    _formerSibling = transform().SiblingIndex();
    _formerPosition = rect->AnchoredPosition();
    // Above everything while it follows the pointer.
    if (Canvas* canvas = gameObject().GetComponentInParent<Canvas>()) {
        transform().SetParent(&canvas->transform(), false);
        transform().SetAsLastSibling();
    }
    // Puts the card under the pointer at once, in the coordinates of its new parent.
    OnDrag(eventData);
}

void SelectableAreaCombatMemon::OnDrag(PointerEventData& eventData) {
    auto* rect = gameObject().GetComponent<RectTransform>();
    const Transform* parent = transform().Parent();
    const auto* parentRect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect || !parentRect) return;
    Vector2 local;
    // The pointer is converted into the space of the current parent, the canvas during a drag. If
    // the conversion fails, the card stays where it was.
    if (parentRect->ScreenPointToLocal(eventData.position, local)) rect->SetAnchoredPosition(local);
}

void SelectableAreaCombatMemon::OnEndDrag(PointerEventData& eventData) {
    DropOn(DragableFromAreaCombat::AreasUnder(eventData.position));
}

// Null entries are skipped, and an empty list counts as a miss, so a drop outside the areas
// returns the card.
bool SelectableAreaCombatMemon::DropOn(const std::vector<CombaterInArea*>& hits) {
    for (CombaterInArea* area : hits) {
        if (area && area->TrySetInPlace(*this)) {
            // Hidden before the Relayout below, so the remaining cards close the gap it leaves.
            gameObject().SetActive(false);
            if (GroupSelectableAreaMemon* group = _group.Get()) {
                // Back into the list's row, hidden, so that it returns to its place.
                if (GameObject* parent = _formerParent.Get()) {
                    transform().SetParent(&parent->transform(), false);
                    transform().SetSiblingIndex(_formerSibling);
                    // Cleared to mark the drag as finished; ReturnToList would otherwise take the
                    // card for one still to be put back.
                    _formerParent = Ref<GameObject>();
                }
                group->Relayout();
            }
            return true;
        }
    }
    ReturnToList();
    return false;
}

GroupSelectableAreaMemon& GroupSelectableAreaMemon::Create(GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& root = parent.AddChild("GroupSelectableAreaMemon");
    UIBuilder::Place(root, position, size);
    auto& group = root.AddComponent<GroupSelectableAreaMemon>();

    const float arrow = 70;
    GameObject& viewport = root.AddChild("ScrollView");
    // Leaves room for both arrows and a 20 unit margin: a size.x of 900 gives 900 - 140 - 20 =
    // 740. The content and _viewWidth use the same width, and Relayout relies on that.
    UIBuilder::Place(viewport, {0, 0}, {size.x - 2 * arrow - 20, size.y});
    auto& scroll = viewport.AddComponent<ScrollRect>();
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    GameObject& content = viewport.AddChild("Content");
    auto& contentRect = UIBuilder::Place(content, {0, 0}, {size.x - 2 * arrow - 20, size.y});
    scroll.SetContent(&contentRect);
    group._parent = contentRect;
    group._viewWidth = size.x - 2 * arrow - 20;
    group._scrollRect = scroll;

    // The handlers hold a Ref instead of a plain reference, so a press after the group is gone
    // finds null and does nothing.
    Ref<GroupSelectableAreaMemon> self(group);
    Button& left = UIBuilder::TextButton(root, "ArrowLeft", "<", 0, {-size.x / 2 + arrow / 2, 0}, {arrow, 120},
                                         UIBuilder::NeutralColor);
    left.AddSubscription(left.OnClick.Subscribe([self] {
        if (auto* g = self.Get()) g->OnClickArrowLeft();
    }));
    Button& right = UIBuilder::TextButton(root, "ArrowRight", ">", 0, {size.x / 2 - arrow / 2, 0}, {arrow, 120},
                                          UIBuilder::NeutralColor);
    right.AddSubscription(right.OnClick.Subscribe([self] {
        if (auto* g = self.Get()) g->OnClickArrowRight();
    }));
    return group;
}

void GroupSelectableAreaMemon::Start() { Run(); }

void GroupSelectableAreaMemon::Run() {
    if (_built) return;
    // Set before the checks below, so the list is built at most once. The container and the
    // content must be ready by the first call, because a later one returns at once.
    _built = true;
    auto factory = Factory();
    RectTransform* content = _parent.Get();
    if (!factory || !content) return;
    std::vector<MemonData> memons = factory->GetHasMemoms();
    // Strongest means the largest sum of defense and health; damage does not count. The stable
    // sort keeps memons with equal sums in the order the factory gave them.
    std::stable_sort(memons.begin(), memons.end(), [](const MemonData& a, const MemonData& b) {
        return a.Defense + a.Hp > b.Defense + b.Hp;
    });
    for (const MemonData& memon : memons) {
        auto& card = SelectableAreaCombatMemon::Create(content->transform(), memon, {0, 0});
        // Set before Relayout and before any drag, since the card reports to its list through this
        // ref.
        card._group = *this;
        _cards.emplace_back(card);
    }
    Relayout();
    // One arrow press moves a card's width; with five memons or fewer it jumps to the end.
    const int beyond = static_cast<int>(memons.size()) - 5;
    // Eight memons give a step of 1/3, so three presses cross the row. The infinite step works
    // with the clamps in the arrow handlers: right gives 1 and left gives 0. The step comes from
    // the full count and does not change as cards are placed.
    _deltaOffset = beyond > 0 ? 1.0f / static_cast<float>(beyond) : std::numeric_limits<float>::infinity();
    if (ScrollRect* scroll = _scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(0);
}

void GroupSelectableAreaMemon::OnClickArrowRight() {
    if (ScrollRect* scroll = _scrollRect.Get())
        scroll->SetHorizontalNormalizedPosition(std::min(scroll->HorizontalNormalizedPosition() + _deltaOffset, 1.0f));
}

void GroupSelectableAreaMemon::OnClickArrowLeft() {
    if (ScrollRect* scroll = _scrollRect.Get()) {
        const float next = scroll->HorizontalNormalizedPosition() - _deltaOffset;
        scroll->SetHorizontalNormalizedPosition(next <= 0 ? 0.0f : next);
    }
}

// Must follow any change in which cards are active or in the row. A card being dragged has the
// canvas as its parent and is left out.
void GroupSelectableAreaMemon::Relayout() {
    RectTransform* content = _parent.Get();
    if (!content) return;
    std::vector<SelectableAreaCombatMemon*> shown;
    for (const auto& card : _cards)
        if (SelectableAreaCombatMemon* c = card.Get(); c && c->gameObject().ActiveSelf() &&
                                                       c->transform().Parent() == &content->transform())
            shown.push_back(c);
    const float step = kCardSize.x + kCardSpacing;
    // Never narrower than the view, so slack below cannot be negative and the clamp's bounds stay
    // in order. With a step of 164 and a view of 740, six cards give a width of 984 and a slack of
    // 122.
    const float width = std::max(_viewWidth, step * static_cast<float>(shown.size()));
    content->SetSizeDelta({width, content->SizeDelta().y});
    // Keep the row inside the view after it shrank.
    const float slack = (width - _viewWidth) / 2;
    Vector2 at = content->AnchoredPosition();
    at.x = std::clamp(at.x, -slack, slack);
    content->SetAnchoredPosition(at);
    for (size_t i = 0; i < shown.size(); ++i)
        if (auto* rect = shown[i]->gameObject().GetComponent<RectTransform>())
            rect->SetAnchoredPosition({-width / 2 + step * (static_cast<float>(i) + 0.5f), 0});
}

// Includes hidden and placed cards, strongest first. An entry is null if its card no longer
// exists, so callers must test each one.
std::vector<SelectableAreaCombatMemon*> GroupSelectableAreaMemon::Cards() const {
    std::vector<SelectableAreaCombatMemon*> out;
    for (const auto& card : _cards) out.push_back(card.Get());
    return out;
}

}  // namespace nk
