/*
 * Runs one totem's button in the fight: its picture, price and owned count, with buying,
 * information and taking a totem out. Start wires the clicks and fills the texts, and later counts
 * arrive through CountTotemChanged. A press on the picture goes through ButtonTotemPicture to
 * OnClickMainButton, which makes a draggable totem or, with none owned, opens the buy window.
 */
#include "game/memons/arena/totems/ButtonTotem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/memons/BuyTotemWindow.h"
#include "game/memons/DragableTotem.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/memons/TotemModel.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

void ButtonTotem::InjectFrom(Container& container) {
    _uiFactoryService = container.Resolve<IUIFactoryService>();
    _memonCombatGame = container.Resolve<IMemonCombatGameCoreService>();
    _translateService = container.Resolve<ITranslateService>();
}

void ButtonTotem::Start() {
    if (Image* image = _imageTotem.Get()) {
        // An existing picture component is reused, so one press is not handled by two of them.
        auto& picture = image->gameObject().GetComponent<ButtonTotemPicture>()
                            ? *image->gameObject().GetComponent<ButtonTotemPicture>()
                            : image->gameObject().AddComponent<ButtonTotemPicture>();
        picture.owner = *this;
        // The image has to be a raycast target, or presses on it would not reach the picture
        // component.
        image->SetRaycastTarget(true);
    }
    if (Button* buy = _buttonBuy.Get()) AddSubscription(buy->OnClick.Subscribe([this] { TryBuyTotem(); }));
    if (Button* info = _informationButton.Get())
        AddSubscription(info->OnClick.Subscribe([this] { OnClickButtonInformation(); }));
    // The clicks are wired before this check because their handlers test the services themselves;
    // the rest of Start needs the game service.
    if (!_memonCombatGame) return;
    if (Image* image = _imageTotem.Get()) image->SetSprite(_memonCombatGame->GetSpriteTotem(_totemType));
    if (Text* price = _priceRubies.Get())
        price->SetText(std::to_string(_memonCombatGame->GetPricesTotems(_totemType)));
    // The event reports only later changes, so the first count is read directly.
    SetCountTotemText(_memonCombatGame->GetCountTotem(_totemType));
    AddSubscription(_memonCombatGame->CountTotemChanged.Subscribe(
        [this](TotemType type, int count) { OnCountTotemChanged(type, count); }));
}

void ButtonTotem::SetCountTotemText(int count) {
    if (Text* text = _countTotems.Get()) text->SetText(std::to_string(count));
}

void ButtonTotem::OnCountTotemChanged(TotemType type, int count) {
    // The event carries every totem type, and each button takes only its own.
    if (type == _totemType) SetCountTotemText(count);
}

void ButtonTotem::OnClickButtonInformation() {
    if (!_memonCombatGame || !_uiFactoryService || !_translateService) return;
    const std::unique_ptr<TotemModel> model = _memonCombatGame->CreateTotemModelByType(_totemType);
    if (!model) return;
    const TranslateObjectData data = model->GetTranslateData();
    // The title is looked up by the name id alone, the body from the whole data record.
    _uiFactoryService->ShowMessageWindow(_translateService->GetTranslate(data.IdName),
                                         _translateService->GetTranslate(data));
}

void ButtonTotem::TryBuyTotem() {
    if (_memonCombatGame) _memonCombatGame->TryBuyTotem(_totemType);
}

// Returns the new draggable totem, or null when a service is missing or none is owned. The count
// is only read here, not lowered.
DragableTotem* ButtonTotem::OnClickMainButton() {
    if (!_memonCombatGame || !_uiFactoryService) return nullptr;
    if (_memonCombatGame->GetCountTotem(_totemType) <= 0) {
        if (auto* window = _uiFactoryService->CreateElementUI<BuyTotemWindow>(BuyTotemWindowPath))
            window->Run(_totemType);
        return nullptr;
    }
    const Image* image = _imageTotem.Get();
    auto* totem = _uiFactoryService->CreateElementUI<DragableTotem>(DragableTotemPath);
    // Uses the sprite the button shows, and asks the game service for it only when no image is
    // set.
    if (totem) totem->Run(_totemType, image ? image->Sprite() : _memonCombatGame->GetSpriteTotem(_totemType));
    return totem;
}

void ButtonTotemPicture::OnPointerDown(PointerEventData&) {
    // Acts on the press and not on the release, so the totem is made while the pointer is still
    // down.
    if (ButtonTotem* button = owner.Get()) button->OnClickMainButton();
}

}  // namespace nk
