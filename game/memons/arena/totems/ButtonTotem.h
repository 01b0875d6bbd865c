#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerDownHandler.h"
#include "game/memons/TotemType.h"

namespace nk {

class Button;
class DragableTotem;
class IMemonCombatGameCoreService;
class ITranslateService;
class IUIFactoryService;
class Image;
class Text;

// One kind's totem button of the placement panel: its stock and price; a press on the picture
// starts dragging a totem (or, with none in stock, opens its shop).
class ButtonTotem final : public Component, public Injectable {
public:
    static constexpr const char* DragableTotemPath = "DragableTotem";
    static constexpr const char* BuyTotemWindowPath = "BuyTotemWindow";

    void InjectFrom(Container& container) override;
    void Start() override;

    void SetCountTotemText(int count);
    void OnClickButtonInformation();
    void TryBuyTotem();
    void OnCountTotemChanged(TotemType type, int count);
    // The press on the picture. Returns the totem being dragged, if one was made.
    DragableTotem* OnClickMainButton();

    Ref<Image> _imageTotem;
    Ref<Text> _countTotems;
    Ref<Text> _priceRubies;
    TotemType _totemType = TotemType::Defense;
    Ref<Button> _informationButton;
    Ref<Button> _buttonBuy;

private:
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IMemonCombatGameCoreService> _memonCombatGame;
    std::shared_ptr<ITranslateService> _translateService;
};

// Forwards a pointer-down on the totem's picture to its button.
class ButtonTotemPicture final : public Component, public IPointerDownHandler {
public:
    Ref<ButtonTotem> owner;
    void OnPointerDown(PointerEventData& eventData) override;
};

}  // namespace nk
