/*
 * Takes the time service from the container, starts its time load on Awake and logs its total
 * seconds on CheckTime; both calls do nothing while no service has been handed over.
 */
#include "game/data/TimeTests.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/data/IGlobalTimeService.h"

namespace nk {

void TimeTests::InjectFrom(Container& container) {
    Construct(container.Resolve<IGlobalTimeService>());
}

void TimeTests::Construct(std::shared_ptr<IGlobalTimeService> globalTimeService) {
    _globalTimeService = std::move(globalTimeService);
}

void TimeTests::Awake() {
    if (_globalTimeService) _globalTimeService->LoadTime();
}

void TimeTests::CheckTime() {
    if (_globalTimeService) Log::Info(Str("Total", _globalTimeService->GetCurrentTotalSeconds()));
}

}  // namespace nk
