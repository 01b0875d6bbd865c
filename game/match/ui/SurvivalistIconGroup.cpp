#include "game/match/ui/SurvivalistIconGroup.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

void SurvivalistIconGroup::InjectFrom(Container& container) {
    Construct(container.Resolve<IUIFactoryService>());
}

void SurvivalistIconGroup::Construct(std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _uiFactoryService = std::move(uiFactoryService);
}

void SurvivalistIconGroup::Run(nk::GameCoreCamera* gameCoreCamera) {
    GameCoreCamera = gameCoreCamera;
    // side by side, in sibling order, so the player's portrait moved first shows first
    if (!gameObject().GetComponent<HorizontalLayoutGroup>()) {
        auto& row = gameObject().AddComponent<HorizontalLayoutGroup>(10.0f);
        row.SetChildAlignment(TextAnchor::UpperCenter);
        // under the coins and the clock that share the top edge
        Padding padding = row.GetPadding();
        padding.top = 54;
        row.SetPadding(padding);
    }
}

void SurvivalistIconGroup::AddIcon(Survivalist& survivalist) {
    if (!_uiFactoryService)
        throw std::logic_error("the survivalist portraits need the UI factory (build them with injection)");
    _uiFactoryService->CreateSurvivalistIconGC(survivalist, *this);
    ++_countIcons;
}

}  // namespace nk
