/*
 * Builds the menu button that opens the memon factory and keeps its badge and pointing hand in
 * step with the factory service. Create lays everything out with both markers hidden; the services
 * must be in place before Start, which decides what to show and subscribes to later changes. New
 * memons reach the badge through RefreshBadge, while the hand goes away on the first bottle or on
 * a click.
 */
#include "game/memons/factory/ButtonOpenFactoryMemonWindow.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/MemonTutorialHand.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/IconNotification.h"
#include "game/ui/UIBuilder.h"

namespace nk {

// Badge and hand are kept as references on the component, so Start can switch them on without
// searching the hierarchy. Both overlap the 190 by 190 face, so they take no raycasts and a tap on
// them is left to the button.
ButtonOpenFactoryMemonWindow& ButtonOpenFactoryMemonWindow::Create(Transform& parent) {
    GameObject& object = parent.GetGameObject().AddChild("ButtonOpenFactoryMemonWindow");
    UIBuilder::Place(object, {0, 0}, {190, 190});
    object.AddComponent<Image>("ui_button", UIBuilder::NeutralColor);
    auto& button = object.AddComponent<Button>();
    auto& self = object.AddComponent<ButtonOpenFactoryMemonWindow>();
    self._button = button;
    UIBuilder::Icon(object, "Icon", Sprite, {0, 10}, {130, 130}).SetRaycastTarget(false);
    auto& badge = UIBuilder::Icon(object, "IconNotification", "level_badge", {70, 70}, {60, 60});
    badge.SetRaycastTarget(false);
    badge.gameObject().AddComponent<IconNotification>();
    badge.gameObject().SetActive(false);
    self._iconNotification = badge.gameObject();
    auto& hand = UIBuilder::Icon(object, "HandTutorialMemon", MemonTutorialHand::Sprite, {50, -70}, {110, 110});
    hand.SetRaycastTarget(false);
    hand.gameObject().SetActive(false);
    self._handTutorialMemon = hand.gameObject();
    return self;
}

void ButtonOpenFactoryMemonWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IMemonsFactoryService>(), container.Resolve<IUIFactoryService>());
}

void ButtonOpenFactoryMemonWindow::Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                                             std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _memonsFactoryService = std::move(memonsFactoryService);
    _uiFactoryService = std::move(uiFactoryService);
}

void ButtonOpenFactoryMemonWindow::Start() {
    if (!_memonsFactoryService) return;
    // The handlers hold a Ref rather than this, so one that fires after the button is gone tests
    // false and does nothing.
    Ref<ButtonOpenFactoryMemonWindow> self(*this);
    if (Button* button = _button.Get())
        AddSubscription(button->OnClick.Subscribe([self] {
            if (self) self->OnClick();
        }));
    IMemonsFactoryService& memons = *_memonsFactoryService;
    // Two cases bring up the hand: the count check passes while the tutorial is still unshown, or
    // the service reports its first-time case, which counts even after the tutorial was shown.
    if ((memons.CountMemonsMoreOne() && !memons.ShownTutorial()) || memons.IsFirstTime4Memons()) {
        if (GameObject* hand = _handTutorialMemon.Get()) hand->SetActive(true);
        _hasSubscribe = true;
        // The first bottle made is the tutorial's end.
        _bottleSubscription = memons.CreatedBottle.Subscribe([self](const BottleData&) {
            ButtonOpenFactoryMemonWindow* button = self.Get();
            if (!button) return;
            if (GameObject* hand = button->_handTutorialMemon.Get()) hand->SetActive(false);
            button->_hasSubscribe = false;
            button->_bottleSubscription = Subscription();
        });
    }
    // The event only tells of memons made from here on, so those already waiting are read once
    // first.
    RefreshBadge();
    AddSubscription(memons.CreatedMemon.Subscribe([self](const MemonData&) {
        if (self) self->RefreshBadge();
    }));
}

void ButtonOpenFactoryMemonWindow::RefreshBadge() {
    _hasNewMemon = _memonsFactoryService && _memonsFactoryService->HasNewMemon();
    if (GameObject* badge = _iconNotification.Get()) badge->SetActive(_hasNewMemon);
}

void ButtonOpenFactoryMemonWindow::OnClick() {
    if (_uiFactoryService) _uiFactoryService->ShowMemonsFactoryWindow();
    // Forgetting the new memons does not run RefreshBadge here, so the badge is cleared directly
    // below.
    if (_memonsFactoryService) _memonsFactoryService->ForgetNewMemons();
    _hasNewMemon = false;
    if (GameObject* badge = _iconNotification.Get()) badge->SetActive(false);
    if (GameObject* hand = _handTutorialMemon.Get()) hand->SetActive(false);
}

bool ButtonOpenFactoryMemonWindow::BadgeShown() const {
    const GameObject* badge = _iconNotification.Get();
    return badge && badge->ActiveSelf();
}

bool ButtonOpenFactoryMemonWindow::HandShown() const {
    const GameObject* hand = _handTutorialMemon.Get();
    return hand && hand->ActiveSelf();
}

}  // namespace nk
