#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Subscription.h"

namespace nk {

class IDailyRewardsService;
class IGlobalTimeService;
class ILoadSaveService;
class IUIFactoryService;

// When the menu opens: the daily reward window if a day is ready, then the wheel of fortune if
// today's free spin is due. Both count calendar days, so nothing opens before the network time.
class CheckingRewards final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IDailyRewardsService> dailyRewardsService,
                   std::shared_ptr<IGlobalTimeService> globalTimeService,
                   std::shared_ptr<ILoadSaveService> loadSaveService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Start() override;
    void OnDestroy() override;

    void OnLoadedTime();
    bool AvailableDailyReward() const;
    bool AvailableFreeWheelSpin() const;

private:
    void ShowWheelIfDue();

    bool _checked = false;
    Subscription _subLoaded;
    Subscription _subDailyClosed;
    std::shared_ptr<IDailyRewardsService> _dailyRewardsService;
    std::shared_ptr<IGlobalTimeService> _globalTimeService;
    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
};

}  // namespace nk
