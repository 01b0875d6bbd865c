/*
 * Opens the memon shop window on a click and takes the whole button object away when the shop
 * service reports no unbought memon offer. The check runs once in Start and again after each
 * bought offer, so the button can vanish during play as well as at load. Services are injected
 * before use and may be null.
 */
#include "game/economy/ButtonOpenMemonShop.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "game/economy/IShopService.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

void ButtonOpenMemonShop::InjectFrom(Container& container) {
    Construct(container.TryResolve<IShopService>(), container.TryResolve<IMemonsFactoryService>(),
              container.TryResolve<IUIFactoryService>());
}

void ButtonOpenMemonShop::Construct(std::shared_ptr<IShopService> shopService,
                                    std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                                    std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _shopService = std::move(shopService);
    _memonsFactoryService = std::move(memonsFactoryService);
    _uiFactoryService = std::move(uiFactoryService);
}

void ButtonOpenMemonShop::Start() {
    _button = gameObject().GetComponent<Button>();
    CheckExistsNotBaughtMemonOffers();
    // the subscriptions end with the button
    if (_shopService)
        AddSubscription(_shopService->SubscribeBoughtOffer([this] { CheckExistsNotBaughtMemonOffers(); }));
    if (Button* button = _button.Get())
        AddSubscription(button->OnClick.Subscribe([this] { OnClickButton(); }));
}

void ButtonOpenMemonShop::CheckExistsNotBaughtMemonOffers() {
    // Without a shop service nothing is known about the offers, so the button stays.
    if (!_shopService || _shopService->ExistsNotBaughtMemonOffer()) return;
    // Hidden first, so that it leaves the screen at once even while its destruction is still
    // pending.
    gameObject().SetActive(false);
    Destroy(&gameObject());
}

void ButtonOpenMemonShop::OnClickButton() {
    if (_uiFactoryService) _uiFactoryService->ShowOfferMemonShopWindow();
}

}  // namespace nk
