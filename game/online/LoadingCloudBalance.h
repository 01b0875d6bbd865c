#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/routine/Routine.h"

namespace nk {

class IAdapterAnalyticsService;
class ICloudBalanceService;
class ILoadSaveService;

// The loading scene's balance download: starts the six table downloads at once, draws the A/B
// test membership once per install, and reports each finished download as progress towards 6.
// Without remote tables there is nothing to wait for and it reports completion at once. The draw
// waits for a first answer from the server, so a device without a connection is never drawn.
class LoadingCloudBalance final : public Component, public Injectable {
public:
    // One install in twenty becomes an A/B test subject.
    static constexpr double kTestSubjectChance = 0.05;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ICloudBalanceService> cloudBalanceService,
                   std::shared_ptr<ILoadSaveService> loadSaveService,
                   std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService);

    // Starts the downloads; a second call does nothing.
    void Load();
    bool IsComplete() const { return _currentLoaded == _targetCount; }
    int CurrentLoaded() const { return _currentLoaded; }

    // The part of the downloads done, 0 to 1, after each report.
    Event<float> ChangedProgress;

private:
    Routine Counted(Routine table);
    Routine LoadNightTable();
    void CountLoaded();
    void DrawTestMembership();

    std::shared_ptr<ICloudBalanceService> _cloudBalanceService;
    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
    int _currentLoaded = 0;
    int _targetCount = 6;
    int _otherTablesEnded = 0;
    bool _started = false;
};

}  // namespace nk
