#include "game/economy/AttemptsService.h"

#include <algorithm>
#include <optional>

#include "engine/rx/Rx.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/IStatsService.h"

namespace nk {

AttemptsService::AttemptsService(std::shared_ptr<IStatsService> statsService,
                                 std::shared_ptr<IGlobalTimeService> globalTimeService,
                                 std::shared_ptr<ILoadSaveService> loadSaveService)
    : _statsService(std::move(statsService)),
      _globalTimeService(std::move(globalTimeService)),
      _loadSaveService(std::move(loadSaveService)) {
    _globalTimeService->InvokeActionAfterLoaded(_lifetime, [this] { InitService(); });
    _statsService->CountAttemptChanged.Add(_lifetime, [this](int value) { OnCountAttemptChanged(value); });
}

AttemptsService::~AttemptsService() = default;

bool AttemptsService::IsFirstStart() const {
    return _loadSaveService->UserData().AccumulationAttepmtData.StartTimeAccumulation == 0;
}

void AttemptsService::InitService() {
    // The clock raises its load again after every later download: the service starts once.
    if (_isInitialized) return;
    if (IsFirstStart()) {
        // A new save has seen no count yet; the full default stock is the one it starts with.
        _loadSaveService->UserData().AccumulationAttepmtData.LastCountAttempts =
            _statsService->CountAttempt();
        UpdateStartTimeAccumulation();
    }
    _subEverySecond = Rx::Interval(1.0).Subscribe([this] { Tick(); });
    _isInitialized = true;
    Initialized.Raise();
}

void AttemptsService::UpdateStartTimeAccumulation() {
    auto& data = _loadSaveService->UserData().AccumulationAttepmtData;
    // Before the network time is known the period waits for it: a device-clock start would be
    // off by the zone's offset once the network answers, and could pay hours at once.
    data.StartTimeAccumulation =
        _globalTimeService->IsCompleteLoaded() ? _globalTimeService->GetCurrentTotalSeconds() : 0;
    data.LastTimeCollectedAttepmt = 0;
    _loadSaveService->Save();
}

std::optional<int64_t> AttemptsService::SinceCollection() const {
    const auto& data = _loadSaveService->UserData().AccumulationAttepmtData;
    const int64_t now = _globalTimeService->GetCurrentTotalSeconds();
    if (data.StartTimeAccumulation <= 0 || data.StartTimeAccumulation > now) return std::nullopt;
    const int64_t elapsed = now - data.StartTimeAccumulation;
    if (data.LastTimeCollectedAttepmt < 0 || data.LastTimeCollectedAttepmt > elapsed) return std::nullopt;
    return elapsed - data.LastTimeCollectedAttepmt;
}

bool AttemptsService::RestartBrokenPeriod() {
    if (SinceCollection()) return false;
    auto& data = _loadSaveService->UserData().AccumulationAttepmtData;
    const int64_t now = _globalTimeService->GetCurrentTotalSeconds();
    const int64_t left = _secondsUntilAttempt.Value();
    const int64_t collected = data.LastTimeCollectedAttepmt;
    if (left > 0 && collected >= 0 && collected < now) {
        const int64_t rebased = now - collected - (TimeWaitingAttempt - left);
        if (rebased > 0) {
            // The clock went back during a countdown: it goes on from where it stood.
            data.StartTimeAccumulation = rebased;
            _loadSaveService->Save();
            return true;
        }
    }
    UpdateStartTimeAccumulation();
    return true;
}

int64_t AttemptsService::GetCountAvailableAttempt() const {
    if (!_isInitialized) return 0;
    const auto since = SinceCollection();
    if (!since) return 0;
    const int64_t missing = MaxRegeneratedAttempts - static_cast<int64_t>(_statsService->CountAttempt());
    return std::max<int64_t>(0, std::min(*since / TimeWaitingAttempt, missing));
}

void AttemptsService::CollectAvailableAttempts() {
    const int64_t count = GetCountAvailableAttempt();
    // Collecting nothing keeps the running period's progress.
    if (count <= 0) return;
    _statsService->IncCountAttempt(static_cast<int>(count));
    // Read after the grant: a grant that fills the stock has just restarted the period. The
    // seconds beyond the last whole period are not carried over.
    auto& data = _loadSaveService->UserData().AccumulationAttepmtData;
    data.LastTimeCollectedAttepmt = _globalTimeService->GetCurrentTotalSeconds() - data.StartTimeAccumulation;
    _loadSaveService->Save();
}

int64_t AttemptsService::GetSecondsUntilNextAttempt() const {
    const auto since = SinceCollection();
    return since ? std::clamp<int64_t>(TimeWaitingAttempt - *since, 0, TimeWaitingAttempt) : 0;
}

void AttemptsService::Tick() {
    if (!_isInitialized) return;
    RestartBrokenPeriod();
    if (GetCountAvailableAttempt() > 0) CollectAvailableAttempts();
    _secondsUntilAttempt.SetValue(
        _statsService->CountAttempt() < MaxRegeneratedAttempts ? GetSecondsUntilNextAttempt() : 0);
}

void AttemptsService::OnCountAttemptChanged(int value) {
    auto& data = _loadSaveService->UserData().AccumulationAttepmtData;
    // A full stock, or the first attempt spent from a full one, starts a new period; a grant
    // from 1 to 2 keeps the running one.
    if (value >= MaxRegeneratedAttempts || data.LastCountAttempts >= MaxRegeneratedAttempts)
        UpdateStartTimeAccumulation();
    _loadSaveService->UserData().AccumulationAttepmtData.LastCountAttempts = value;
    _loadSaveService->Save();
}

void AttemptsService::InvokeActionAfterLoaded(Owner owner, std::function<void()> action) {
    if (!action) return;
    if (_isInitialized) {
        action();
        return;
    }
    Initialized.Add(std::move(owner), std::move(action));
}

}  // namespace nk
