/*
 * Sets up a tab of the create-building window as a column and has its buttons made by the UI
 * factory. The template lays out the panel, injection stores the services, and Open then passes on
 * the tab number and the survivalist. Injection must come before Open, which otherwise asks for no
 * buttons.
 */
#include "game/match/ui/PanelTabCreateBuilding.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/ui/WindowCreateBuilding.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

const TemplateRegistration PanelTabCreateBuilding::_template{
    TemplatePath, [](GameObject& root) {
        // Position and size come from WindowCreateBuilding, so the tab follows that window when
        // its constants change.
        UIBuilder::Place(root, WindowCreateBuilding::TabPanelPosition, WindowCreateBuilding::TabPanelSize);
        root.AddComponent<PanelTabCreateBuilding>();
        auto& column = root.AddComponent<VerticalLayoutGroup>(14.0f);
        column.SetChildAlignment(TextAnchor::UpperCenter);
    }};

void PanelTabCreateBuilding::InjectFrom(Container& container) {
    Construct(container.TryResolve<IGameFactoryService>(), container.Resolve<IUIFactoryService>());
}

void PanelTabCreateBuilding::Construct(std::shared_ptr<IGameFactoryService> gameFactoryService,
                                       std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _gameFactoryService = std::move(gameFactoryService);
    _uiFactoryService = std::move(uiFactoryService);
}

void PanelTabCreateBuilding::Open(int numberTab, Survivalist& survivalist) {
    _numberTab = numberTab;
    if (_uiFactoryService) _uiFactoryService->CreateButtonsCreateBuildings(numberTab, survivalist);
}

}  // namespace nk
