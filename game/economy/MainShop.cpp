/*
 * Gives the buttons of the main shop their positions, pairing them by index in the order AddButton
 * was called; the work happens once, on Start or an earlier Run.
 */
#include "game/economy/MainShop.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/economy/ButtonShop.h"
#include "game/economy/IShopService.h"

namespace nk {

void MainShop::InjectFrom(Container& container) {
    Construct(container.TryResolve<IShopService>());
}

void MainShop::Construct(std::shared_ptr<IShopService> shopService) {
    _shopService = std::move(shopService);
}

void MainShop::AddButton(ButtonShop& button) {
    _buttonsShop.emplace_back(button);
}

void MainShop::Start() {
    Run();
}

void MainShop::Run() {
    // Without a service `_ran` stays false, so a later Run can still fill the buttons.
    if (_ran || !_shopService) return;
    _ran = true;
    const int positions = _shopService->CountMainShopPositions();
    for (size_t i = 0; i < _buttonsShop.size(); ++i) {
        ButtonShop* button = _buttonsShop[i].Get();
        // A vanished button keeps its index: with the second of three gone, the third still sells
        // position 2.
        if (!button) continue;
        // more buttons than positions: the spare ones stay hidden rather than sell nothing
        if (static_cast<int>(i) >= positions) {
            button->gameObject().SetActive(false);
            continue;
        }
        button->RunSimplePurchase(_shopService->GetPositionMainShopData(static_cast<int>(i)));
    }
}

}  // namespace nk
