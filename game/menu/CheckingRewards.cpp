/*
 * Opens up to two windows in turn when the menu starts, daily rewards first and the wheel of
 * fortune second. Start reaches OnLoadedTime either at once or through the LoadedTime event. If
 * the daily window opens, its Closed event leads to ShowWheelIfDue; if no reward is ready or the
 * window fails to open, that method is called directly. Both subscriptions capture this, so
 * OnDestroy drops whichever is left.
 */
#include "game/menu/CheckingRewards.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/UserData.h"
#include "game/economy/IDailyRewardsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/WindowBase.h"

namespace nk {

void CheckingRewards::InjectFrom(Container& container) {
    Construct(container.Resolve<IDailyRewardsService>(), container.Resolve<IGlobalTimeService>(),
              container.Resolve<ILoadSaveService>(), container.Resolve<IUIFactoryService>());
}

void CheckingRewards::Construct(std::shared_ptr<IDailyRewardsService> dailyRewardsService,
                                std::shared_ptr<IGlobalTimeService> globalTimeService,
                                std::shared_ptr<ILoadSaveService> loadSaveService,
                                std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _dailyRewardsService = std::move(dailyRewardsService);
    _globalTimeService = std::move(globalTimeService);
    _loadSaveService = std::move(loadSaveService);
    _uiFactoryService = std::move(uiFactoryService);
}

void CheckingRewards::Start() {
    if (!_globalTimeService) return;
    // Time loaded before this menu opened has to be handled here, because a subscription made now
    // would miss that event.
    if (_globalTimeService->IsCompleteLoaded()) {
        OnLoadedTime();
        return;
    }
    _subLoaded = _globalTimeService->LoadedTime.Subscribe([this] { OnLoadedTime(); });
}

void CheckingRewards::OnLoadedTime() {
    // once a menu visit: a later download must not stack the windows again
    if (_checked) return;
    // Set before any window opens, so another LoadedTime arriving meanwhile returns at the test
    // above.
    _checked = true;
    _subLoaded.Dispose();
    if (!_uiFactoryService) return;
    if (AvailableDailyReward()) {
        // Stays null when creation throws, so a failure takes the same path as no window and the
        // wheel still gets its turn.
        WindowBase* daily = nullptr;
        try {
            daily = _uiFactoryService->CreateDailyRewardsWindow();
        } catch (const std::exception& e) {
            Log::Warning(Str("menu: the daily rewards did not open: ", e.what()));
        }
        if (daily) {
            _subDailyClosed = daily->Closed.Subscribe([this] { ShowWheelIfDue(); });
            return;
        }
    }
    ShowWheelIfDue();
}

bool CheckingRewards::AvailableDailyReward() const {
    // The value -1 stands for no reward ready; 0 counts as a ready reward.
    return _dailyRewardsService && _dailyRewardsService->GetReadyNumberReward_f() != -1;
}

bool CheckingRewards::AvailableFreeWheelSpin() const {
    if (!_loadSaveService || !_globalTimeService) return false;
    // The days are compared for being different, not later: a spin on day 45 is spent for day 45
    // and due on day 46, and day 1 after day 365 is due as well.
    return _loadSaveService->UserData().WheelFortuneSpinData.LastDayYearCollected !=
           _globalTimeService->GetCurrentDateTime().DayOfYear();
}

void CheckingRewards::ShowWheelIfDue() {
    // Ends the wait for the daily window, so its closing cannot lead here twice.
    _subDailyClosed.Dispose();
    if (!AvailableFreeWheelSpin()) return;
    try {
        // The factory needs no test here, because OnLoadedTime returns without one before either
        // route to this method.
        _uiFactoryService->ShowWheelFortune();
    } catch (const std::exception& e) {
        Log::Warning(Str("menu: the wheel of fortune did not open: ", e.what()));
    }
}

void CheckingRewards::OnDestroy() {
    _subLoaded.Dispose();
    _subDailyClosed.Dispose();
}

}  // namespace nk
