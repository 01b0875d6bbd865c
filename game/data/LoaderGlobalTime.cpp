/*
 * Passes the injected time service to a scene component, which asks it to load the time on Awake.
 */
#include "game/data/LoaderGlobalTime.h"

#include "engine/di/Container.h"
#include "game/data/IGlobalTimeService.h"

namespace nk {

void LoaderGlobalTime::InjectFrom(Container& container) {
    Construct(container.Resolve<IGlobalTimeService>());
}

void LoaderGlobalTime::Construct(std::shared_ptr<IGlobalTimeService> globalTimeService) {
    _globalTimeService = std::move(globalTimeService);
}

// Does nothing when no service was set, so injection has to come before Awake.
void LoaderGlobalTime::Awake() {
    if (_globalTimeService) _globalTimeService->LoadTime();
}

}  // namespace nk
