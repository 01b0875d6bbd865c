#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "game/data/MemonData.h"
#include "game/memons/arena/DragableCombatElement.h"
#include "game/memons/arena/ISelectableCombater.h"

namespace nk {

class CombaterInArea;
class RectTransform;
class ScrollRect;
class Transform;

// A memon card of the placement list: dragged onto an own area it puts its memon there and hides;
// it shows again when the area gives the memon back.
class GroupSelectableAreaMemon;

class SelectableAreaCombatMemon final : public Component,
                                        public ISelectableCombater,
                                        public IPlacesMemon,
                                        public IBeginDragHandler,
                                        public IDragHandler,
                                        public IEndDragHandler {
public:
    static SelectableAreaCombatMemon& Create(Transform& parent, const MemonData& memon, Vector2 position);
    // The list it belongs to: told when the card leaves it or comes back.
    Ref<GroupSelectableAreaMemon> _group;

    void Run(const MemonData& memon);
    const MemonData& GetMemonData() const { return _memonData; }
    const MemonData& PlacedMemon() const override { return _memonData; }
    void BringBack() override;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // Offers the card to the areas in hit order and stops at the first that takes it; the card
    // comes back to the list when none does. True when placed.
    bool DropOn(const std::vector<CombaterInArea*>& hits);

private:
    void ReturnToList();

    MemonData _memonData;
    Ref<GameObject> _formerParent;
    int _formerSibling = 0;
    Vector2 _formerPosition;
};

// The placement list of owned memons, strongest first, in a horizontal scroll view with arrows.
class GroupSelectableAreaMemon final : public Component {
public:
    static GroupSelectableAreaMemon& Create(GameObject& parent, Vector2 position, Vector2 size);

    void Start() override;
    void Run();
    void OnClickArrowRight();
    void OnClickArrowLeft();
    float DeltaOffset() const { return _deltaOffset; }
    std::vector<SelectableAreaCombatMemon*> Cards() const;
    // Lays the cards still in the list side by side from the left.
    void Relayout();
    ScrollRect* Scroll() const { return _scrollRect.Get(); }

    Ref<RectTransform> _parent;
    Ref<ScrollRect> _scrollRect;

private:
    std::vector<Ref<SelectableAreaCombatMemon>> _cards;
    float _deltaOffset = 1.0f;
    float _viewWidth = 0;
    bool _built = false;
};

}  // namespace nk
