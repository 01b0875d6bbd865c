/*
 * Downloads the balance tables side by side and reports how many have ended. Load starts five
 * plain tables through Counted, while LoadNightTable waits for a sign of the server, settles the
 * A/B membership and then fetches one of two night tables. Both roads end in CountLoaded, which
 * raises the progress event. Listeners must subscribe before Load, since it can report completion
 * before it returns.
 */
#include "game/online/LoadingCloudBalance.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/UserData.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/online/ICloudBalanceService.h"

namespace nk {
namespace {
// Must equal the number of Counted calls in Load. If it were larger, the offline wait in
// LoadNightTable would never end. With the night table it makes up the target of 6.
constexpr int kOtherTables = 5;
}

void LoadingCloudBalance::InjectFrom(Container& container) {
    Construct(container.Resolve<ICloudBalanceService>(), container.Resolve<ILoadSaveService>(),
              container.Resolve<IAdapterAnalyticsService>());
}

void LoadingCloudBalance::Construct(std::shared_ptr<ICloudBalanceService> cloudBalanceService,
                                    std::shared_ptr<ILoadSaveService> loadSaveService,
                                    std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService) {
    _cloudBalanceService = std::move(cloudBalanceService);
    _loadSaveService = std::move(loadSaveService);
    _adapterAnalyticsService = std::move(adapterAnalyticsService);
}

void LoadingCloudBalance::Load() {
    if (_started) return;
    _started = true;
    if (!_cloudBalanceService || !_cloudBalanceService->IsRemoteConfigured()) {
        // Setting the count to the target makes IsComplete true before the listeners hear of it.
        _currentLoaded = _targetCount;
        ChangedProgress.Raise(1.0f);
        return;
    }
    StartCoroutine(Counted(_cloudBalanceService->LoadBuildingUpgradePrice()));
    StartCoroutine(Counted(_cloudBalanceService->LoadConditionBuildingCor()));
    StartCoroutine(Counted(_cloudBalanceService->LoadLevelsBossCor()));
    StartCoroutine(Counted(_cloudBalanceService->LoadUpgradeValueCor()));
    StartCoroutine(Counted(_cloudBalanceService->LoadOtherBalanceCor()));
    StartCoroutine(LoadNightTable());
}

Routine LoadingCloudBalance::Counted(Routine table) {
    // The table counts once its routine ends, whatever it brought, so a failed download that ends
    // normally does not hold up loading.
    co_await std::move(table);
    ++_otherTablesEnded;
    CountLoaded();
}

Routine LoadingCloudBalance::LoadNightTable() {
    ICloudBalanceService* service = _cloudBalanceService.get();
    auto reachedOrDone = [this, service] {
        // The second condition ends the wait for an offline device: all five other downloads are
        // over and none got an answer.
        return service->HasAnswered() || _otherTablesEnded == kOtherTables;
    };
    co_await WaitUntil(reachedOrDone);
    if (!service->HasAnswered()) {
        // No server answered: offline, so no draw and nothing more to fetch.
        CountLoaded();
        co_return;
    }
    // Must come before the check below, which reads the membership this call may set.
    DrawTestMembership();
    if (!_loadSaveService->UserData().AbTestData.IsTestSubject) {
        Routine night = service->LoadNightBalanceCor();
        co_await std::move(night);
        CountLoaded();
        co_return;
    }
    Routine abTest = service->LoadAbTestNightBalanceCor();
    co_await std::move(abTest);
    // Counted before the analytics step, so trouble with the version number cannot hold back the
    // progress.
    CountLoaded();
    // Without a stored test table the player is not on a test version, so none is reported.
    if (_loadSaveService->UserData().AbTestData.AbTestNightBalance.empty()) co_return;
    try {
        _adapterAnalyticsService->SendAbTestVersion(service->GetNumberVersionNightBalance());
    } catch (const std::exception& error) {
        Log::Warning(Str("Balance tables: the night table has no version number: ", error.what()));
    }
}

void LoadingCloudBalance::DrawTestMembership() {
    auto& abTest = _loadSaveService->UserData().AbTestData;
    // IsDefinitely marks a draw already made. It is saved together with the result, so later
    // starts keep the same group. For example, a draw of 0.03 is below 0.05 and makes a test
    // subject, while 0.40 does not.
    if (abTest.IsDefinitely) return;
    abTest.IsTestSubject = Random::Cosmetic().NextDouble() < kTestSubjectChance;
    abTest.IsDefinitely = true;
    _loadSaveService->Save();
}

void LoadingCloudBalance::CountLoaded() {
    // Keeps the progress from passing 1. The third of six downloads raises 3 / 6 = 0.5.
    if (_currentLoaded >= _targetCount) return;
    ++_currentLoaded;
    ChangedProgress.Raise(static_cast<float>(_currentLoaded) / static_cast<float>(_targetCount));
}

}  // namespace nk
