#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "game/data/BottleData.h"
#include "game/data/CombatMemonData.h"
#include "game/data/MemonData.h"

namespace nk {

class CanvasGroup;
class GameObject;
class IMemonsFactoryService;
class IUIFactoryService;
class Image;
class LayoutGroup;
class RectTransform;
class Text;
class Transform;

// The stats block of a card: health, defense and damage, and the team check mark.
class CombatInfoDisplay final : public Component {
public:
    void Run(const CombatMemonData& data);
    void ShowSelectedTeamCombat(bool selected);

    Ref<Text> _textHP;
    Ref<Text> _textDefense;
    Ref<Text> _textDps;
    Ref<GameObject> _checkMark;
};

// Lifts a card out of its list while it is dragged and puts it back where it was.
class CardDrag {
public:
    void Begin(Component& card, Vector2 pointer);
    void Move(Component& card, Vector2 pointer) const;
    // Back under its old parent at its old place; the sibling index only when keepIndex.
    void End(Component& card, bool keepIndex);
    bool Active() const { return _active; }

private:
    bool _active = false;
    Vector2 _offset;
    Vector2 _anchoredPosition;
    int _siblingIndex = 0;
    Ref<GameObject> _parent;
    Ref<LayoutGroup> _layout;
};

// A memon's card in the factory: its picture and values; dragged onto another memon card to merge,
// tapped to share its picture.
class MemonInFactoryWindow final : public Component,
                                   public IBeginDragHandler,
                                   public IDragHandler,
                                   public IEndDragHandler,
                                   public IPointerClickHandler {
public:
    static constexpr const char* TemplatePath = "MemonInFactoryWindow";
    static constexpr Vector2 Size{180, 236};

    // A card under parent, run in factory mode.
    static MemonInFactoryWindow& Create(Transform& parent, const MemonData& memon,
                                        std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                                        std::shared_ptr<IUIFactoryService> uiFactoryService);

    void Run(const MemonData& memon, std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
             std::shared_ptr<IUIFactoryService> uiFactoryService);
    void SetBlock(bool block) { _isBlocked = block; }
    bool IsBlocked() const { return _isBlocked; }
    const MemonData& GetMemonData() const { return _memonData; }
    std::string ImageSprite() const;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    Ref<Image> _image;
    Ref<CombatInfoDisplay> _combatInfoDisplay;

private:
    MemonData _memonData{MemonData::NoGuid{}};
    bool _isBlocked = false;
    CardDrag _drag;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
};

// A waiting bottle's card: a countdown until it can be opened, then the open marker; dragged onto
// another bottle card to merge.
class BottleMemon final : public Component,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler,
                          public IPointerClickHandler {
public:
    static constexpr const char* TemplatePath = "BottleMemon";

    static BottleMemon& Create(Transform& parent, const BottleData& bottle,
                               std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                               std::shared_ptr<IUIFactoryService> uiFactoryService);

    void Run(const BottleData& bottle, std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
             std::shared_ptr<IUIFactoryService> uiFactoryService);
    const BottleData& GetBottleData() const { return _bottleData; }
    void SetAvailableOpen();
    bool IsAvailableOpen() const { return _isAvailableOpen; }
    void SetBlock(bool block) { _isBlocked = block; }
    bool IsBlocked() const { return _isBlocked; }
    std::string ImageSprite() const;
    // The countdown's check, run every second of real time until the bottle can be opened.
    void CheckWaiting();

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    Ref<GameObject> _waitingGroup;
    Ref<Text> _waitingTimeText;
    Ref<Image> _bottleImage;
    Ref<GameObject> _buttonOpen;

private:
    BottleData _bottleData;
    bool _isAvailableOpen = false;
    bool _isBlocked = false;
    CardDrag _drag;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
};

}  // namespace nk
