#include "game/memons/BuyFlaskManaWindow.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/data/IStatsService.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/WindowBase.h"

namespace nk {

const TemplateRegistration BuyFlaskManaWindow::_template{TemplatePath, [](GameObject& root) {
                                                             auto& window =
                                                                 root.AddComponent<BuyFlaskManaWindow>();
                                                             Build(root, window, TemplatePath, Shape::Window);
                                                         }};

void BuyFlaskManaWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IMemonCombatGameCoreService>(), container.Resolve<IStatsService>(),
              container.Resolve<IUIFactoryService>());
}

void BuyFlaskManaWindow::Construct(std::shared_ptr<IMemonCombatGameCoreService> memonCombatGameCore,
                                   std::shared_ptr<IStatsService> statsService,
                                   std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _memonCombatGameCore = std::move(memonCombatGameCore);
    _statsService = std::move(statsService);
    _uiFactoryService = std::move(uiFactoryService);
}

void BuyFlaskManaWindow::Run(int priceRubies) {
    Record("Run", {Text(priceRubies)});
    _priceRubies = priceRubies;
}

void BuyFlaskManaWindow::OnClickButtonBuy() {
    Record("OnClickButtonBuy");
    if (!_memonCombatGameCore || !_statsService || !_uiFactoryService) return;
    const int rubies = _statsService->CountRubies();
    // A negative price from a bad table would pay the player: refuse it.
    if (_priceRubies < 0) return;
    if (rubies < _priceRubies) {
        _uiFactoryService->ShowNotEnoughCurrencyWindow(TypeCurrency::Rubies, rubies, _priceRubies);
        return;
    }
    _statsService->IncCountRubies(-_priceRubies);
    _memonCombatGameCore->IncCountFlaskSpells(1);
    if (WindowBase* window = GetWindowBase()) window->Close();
}

}  // namespace nk
