#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Owner.h"
#include "engine/core/Subscription.h"
#include "game/economy/IAttemptsService.h"

namespace nk {

class IGlobalTimeService;
class ILoadSaveService;
class IStatsService;

// Keeps attempt regeneration for the whole run. A period starts when the stock becomes full or
// drops from full; while fewer than 3 attempts are held, one is granted for every 1200 s of
// network time since the last collection. Nothing regenerates on the device clock.
class AttemptsService final : public IAttemptsService {
public:
    static constexpr int TimeWaitingAttempt = 1200;
    static constexpr int MaxRegeneratedAttempts = 3;

    AttemptsService(std::shared_ptr<IStatsService> statsService,
                    std::shared_ptr<IGlobalTimeService> globalTimeService,
                    std::shared_ptr<ILoadSaveService> loadSaveService);
    ~AttemptsService() override;

    int64_t GetCountAvailableAttempt() const override;
    void CollectAvailableAttempts() override;
    bool IsHasAvailableAttempt() const override { return GetCountAvailableAttempt() > 0; }
    bool IsInitialized() const override { return _isInitialized; }
    const ReactiveProperty<int64_t>& SecondsUntilAttempt() const override { return _secondsUntilAttempt; }
    void InvokeActionAfterLoaded(Owner owner, std::function<void()> action) override;

    // Seconds left until the next grant, within 0..1200 (0 for a period that cannot be right).
    int64_t GetSecondsUntilNextAttempt() const;
    bool IsFirstStart() const;
    // The 1 s tick: collects what is due and updates the countdown.
    void Tick();

private:
    void InitService();
    void OnCountAttemptChanged(int value);
    void UpdateStartTimeAccumulation();
    // Seconds since the last collection (or the period's start); nothing when the saved period
    // cannot be right.
    std::optional<int64_t> SinceCollection() const;
    // A saved period that cannot be right (a start in the future, a collection after now, a clock
    // that went back) restarts at now, or keeps a running countdown, rather than granting or
    // waiting for nonsense.
    bool RestartBrokenPeriod();

    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IGlobalTimeService> _globalTimeService;
    std::shared_ptr<ILoadSaveService> _loadSaveService;
    ReactiveProperty<int64_t> _secondsUntilAttempt{0};
    bool _isInitialized = false;
    Subscription _subEverySecond;
    Lifetime _lifetime;
};

}  // namespace nk
