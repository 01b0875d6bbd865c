#include "game/match/ui/SurvivalistIconGroup.h"

#include <stdexcept>

#include "engine/di/Container.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

void SurvivalistIconGroup::InjectFrom(Container& container) {
    Construct(container.Resolve<IUIFactoryService>());
}

void SurvivalistIconGroup::Construct(std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _uiFactoryService = std::move(uiFactoryService);
}

void SurvivalistIconGroup::AddIcon(Survivalist& survivalist) {
    if (!_uiFactoryService)
        throw std::logic_error("the survivalist portraits need the UI factory (build them with injection)");
    _uiFactoryService->CreateSurvivalistIconGC(survivalist, *this);
    ++_countIcons;
}

}  // namespace nk
