/*
 * Fetches the balance tables, checks each one and puts it into the static data. Load builds the
 * address from settings and starts the download through CVSLoader; the answer comes back to
 * Accept, which validates it, stores it and passes it on where needed. LoadData runs six such
 * loads in turn, while the A/B night table has its own routine that prefers a saved copy.
 * Downloads may outlast the service, so they reach it only through the shared State, whose owner
 * is null once the service is gone.
 */
#include "game/online/CloudBalanceService.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/Settings.h"
#include "game/data/BalanceTableValidator.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/TextAssetsStaticData.h"
#include "game/data/UserData.h"
#include "game/frame/IRunnerCoroutine.h"
#include "game/online/IAdapterAnalyticsService.h"

namespace nk {
namespace {

// The document's address as set, with trailing slashes dropped; none unless it is a plain http(s)
// address that a query can follow (nothing that would end or reshape the query).
std::optional<std::string> DocumentAddress() {
    std::string document = Settings::GetString(CloudBalanceService::DocumentSetting);
    // An empty setting is the normal way to have no remote tables, so it gives no warning.
    if (document.empty()) return std::nullopt;
    while (!document.empty() && document.back() == '/') document.pop_back();
    const bool scheme = document.rfind("http://", 0) == 0 || document.rfind("https://", 0) == 0;
    // Leaves printable ASCII without the space. The cast matters where char is signed: bytes above
    // 127 would be negative there.
    const bool plain = std::all_of(document.begin(), document.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 32 && u < 127 && c != '?' && c != '#' && c != '&';
    });
    if (!scheme || !plain || document.find("://") + 3 >= document.size()) {
        // This function runs for each table and for IsRemoteConfigured, so the flag keeps a bad
        // setting to one warning per run.
        static bool warned = false;
        if (!warned)
            Log::Warning(Str("Balance tables: \"", document, "\" is not an http(s) address; none is used"));
        warned = true;
        return std::nullopt;
    }
    return document;
}

// Takes 1 to 18 decimal digits, so an id cannot add anything of its own to the query it is pasted
// into.
bool IsSheetId(const std::string& id) {
    return !id.empty() && id.size() <= 18 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// A null httpClient means the curl client is used. The receivers may hold null entries; Accept
// skips them.
CloudBalanceService::CloudBalanceService(std::shared_ptr<IRunnerCoroutine> runnerCoroutine,
                                         std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                         std::shared_ptr<ILoadSaveService> loadSaveService,
                                         std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService,
                                         std::vector<std::shared_ptr<ICloudDataReceiver>> receivers,
                                         std::shared_ptr<IHttpClient> httpClient)
    : _runnerCoroutine(std::move(runnerCoroutine)),
      _textAssetsStaticData(std::move(textAssetsStaticData)),
      _loadSaveService(std::move(loadSaveService)),
      _adapterAnalyticsService(std::move(adapterAnalyticsService)),
      _receivers(std::move(receivers)),
      _loader(httpClient ? std::move(httpClient) : std::make_shared<CurlHttpClient>()) {
    _state->owner = this;
}

CloudBalanceService::~CloudBalanceService() {
    // Downloads still under way keep the State alive and find no owner in it, so their text is
    // dropped.
    _state->owner = nullptr;
}

// The key is built from Name(type), so a change to that text changes which setting is read. The
// A/B table's key is written out instead.
std::string CloudBalanceService::SheetSetting(TypeBalance type) {
    if (type == TypeBalance::AB_testNightBalance) return "balanceSheetAbTestNightBalance";
    return std::string("balanceSheet") + Name(type);
}

BalanceTable CloudBalanceService::TableOf(TypeBalance type) {
    switch (type) {
        case TypeBalance::ConditionsBuilding:
            return BalanceTable::ConditionsBuilding;
        case TypeBalance::BuildingUpgradePrices:
            return BalanceTable::BuildingPrices;
        case TypeBalance::BuildingUpgradeValue:
            return BalanceTable::BuildingUpgrade;
        case TypeBalance::LevelsBoss:
            return BalanceTable::BossData;
        case TypeBalance::OtherBalance:
            return BalanceTable::OtherBalance;
        // Both night tables share one slot, so whichever is stored last is the one in the static
        // data.
        case TypeBalance::NightBalance:
        case TypeBalance::AB_testNightBalance:
            break;
    }
    return BalanceTable::BalanceNight;
}

std::optional<std::string> CloudBalanceService::DownloadAddress(TypeBalance type) {
    auto document = DocumentAddress();
    if (!document) return std::nullopt;
    const std::string id = Settings::GetString(SheetSetting(type));
    if (!IsSheetId(id)) {
        // A table without a sheet id is passed over in silence; only an id that is set but
        // malformed is worth a warning.
        if (!id.empty())
            Log::Warning(
                Str("Balance tables: the sheet id \"", id, "\" of ", Name(type), " is not a number"));
        return std::nullopt;
    }
    // With the id "42" the query reads gid=42&single=true&output=csv. The document has lost its
    // trailing slashes, so exactly one stands before "pub".
    return *document + "/pub?gid=" + id + "&single=true&output=csv";
}

bool CloudBalanceService::IsRemoteConfigured() const {
    // Looks at the document only. With no sheet ids set this is still true, and LoadData then goes
    // through its tables without fetching any.
    return DocumentAddress().has_value();
}

// Gives callers a routine they can await when there is nothing to fetch.
Routine CloudBalanceService::Finished() {
    co_return;
}

Routine CloudBalanceService::Load(TypeBalance type) {
    auto address = DownloadAddress(type);
    if (!address) return Finished();
    // Captures the State and not this, because the runner may finish the download after the
    // service is destroyed.
    auto accept = [state = _state, type](const std::string& body) {
        if (state->owner) state->owner->Accept(type, body);
    };
    return _loader.DownloadTable(*address, std::move(accept), *_runnerCoroutine);
}

// Writes the raw text without checking it; both callers validate first.
void CloudBalanceService::Store(BalanceTable table, const std::string& text) {
    auto& data = *_textAssetsStaticData;
    switch (table) {
        case BalanceTable::BuildingUpgrade:
            data.CloudLoadedBuildingUpgrade = text;
            break;
        case BalanceTable::BuildingPrices:
            data.CloudLoadedBuildingPrices = text;
            break;
        case BalanceTable::BossData:
            data.CloudLoadedBossData = text;
            break;
        case BalanceTable::ConditionsBuilding:
            data.CloudLoadedCondionsBuilding = text;
            break;
        case BalanceTable::BalanceNight:
            data.CloudLoadedBalanceNight = text;
            break;
        case BalanceTable::OtherBalance:
            data.CloudLoadedOtherBalance = text;
            break;
    }
}

bool CloudBalanceService::Accept(TypeBalance type, const std::string& text) {
    const BalanceTable table = TableOf(type);
    // Checked before anything is written, so a refused text leaves the static data, the receivers
    // and the save untouched.
    const auto report = BalanceTableValidator::ValidateReplacement(*_textAssetsStaticData, table, text);
    if (!report.IsValid()) {
        // Names the first failure and counts the rest: three failures print the first and "(and 2
        // more)".
        Log::Error(
            Str("Balance table ", Name(type),
                ": the download is refused and the table in use stays: ", report.Failures.front(),
                report.Failures.size() > 1 ? Str(" (and ", report.Failures.size() - 1, " more)") : ""));
        return false;
    }
    Store(table, text);
    // Must follow Store, so that the grid is asked for with the new text already in place.
    if (type == TypeBalance::OtherBalance) {
        const StringGrid& grid = _textAssetsStaticData->GetParsedOtherBalance();
        for (const auto& receiver : _receivers)
            if (receiver) receiver->SetCloudData(grid);
    }
    // Saved only once it has passed the check; from then on LoadAbTestNightBalanceCor uses this
    // copy and does not download.
    if (type == TypeBalance::AB_testNightBalance) {
        _loadSaveService->UserData().AbTestData.AbTestNightBalance = text;
        _loadSaveService->Save();
    }
    return true;
}

// This and the other single-table loads share Load's address check and validation with LoadData,
// but raise no progress.
Routine CloudBalanceService::LoadNightBalanceCor() {
    return Load(TypeBalance::NightBalance);
}
Routine CloudBalanceService::LoadUpgradeValueCor() {
    return Load(TypeBalance::BuildingUpgradeValue);
}
Routine CloudBalanceService::LoadBuildingUpgradePrice() {
    return Load(TypeBalance::BuildingUpgradePrices);
}
Routine CloudBalanceService::LoadLevelsBossCor() {
    return Load(TypeBalance::LevelsBoss);
}
Routine CloudBalanceService::LoadConditionBuildingCor() {
    return Load(TypeBalance::ConditionsBuilding);
}
Routine CloudBalanceService::LoadOtherBalanceCor() {
    return Load(TypeBalance::OtherBalance);
}

Routine CloudBalanceService::LoadAbTestNightBalanceCor() {
    const std::string saved = _loadSaveService->UserData().AbTestData.AbTestNightBalance;
    if (!saved.empty()) {
        // The first copy a test subject got is its table for good, as long as it still reads.
        const auto report = BalanceTableValidator::ValidateReplacement(*_textAssetsStaticData,
                                                                       BalanceTable::BalanceNight, saved);
        if (report.IsValid()) {
            // Goes straight to Store, since the copy is already checked and saved. No address is
            // needed, so this works with remote tables off too.
            Store(BalanceTable::BalanceNight, saved);
            return Finished();
        }
        // A copy that no longer reads is no table to keep: it is dropped and fetched again, so the
        // version reported is never that of a table not in play.
        Log::Warning(Str("Balance tables: the saved A/B night table does not read (", report.Failures.front(),
                         "); it is downloaded again"));
        // Cleared and saved before the download, so if that fails, the next call finds no copy and
        // tries again.
        _loadSaveService->UserData().AbTestData.AbTestNightBalance.clear();
        _loadSaveService->Save();
    }
    return Load(TypeBalance::AB_testNightBalance);
}

int CloudBalanceService::GetNumberVersionNightBalance() {
    return _textAssetsStaticData->GetNumberVersionNightBalance();
}

void CloudBalanceService::LoadData(std::function<void()> onComplete) {
    // Here onComplete runs before LoadData returns, so callers must be ready for it at once.
    if (!IsRemoteConfigured()) {
        LoadDataProgress.Raise(1.0f);
        if (onComplete) onComplete();
        return;
    }
    _runnerCoroutine->StartCoroutine(LoadDataRoutine(_state, std::move(onComplete)));
}

// Static and given only the State, so it can go on running on the runner after the service is
// gone.
Routine CloudBalanceService::LoadDataRoutine(std::shared_ptr<State> state, std::function<void()> onComplete) {
    // The A/B night table is left out; it is loaded only through its own routine.
    static constexpr TypeBalance kOrder[] = {
        TypeBalance::ConditionsBuilding,   TypeBalance::LevelsBoss,   TypeBalance::BuildingUpgradePrices,
        TypeBalance::BuildingUpgradeValue, TypeBalance::OtherBalance, TypeBalance::NightBalance,
    };
    constexpr int count = static_cast<int>(std::size(kOrder));
    int done = 0;
    for (TypeBalance type : kOrder) {
        // Looked up afresh after each await, as the service may have been destroyed during the
        // download.
        if (!state->owner) co_return;
        Routine table = state->owner->Load(type);
        co_await std::move(table);
        ++done;
        // A refused, failed or unconfigured table counts as done too, so the value climbs 1/6, 2/6
        // and so on to 1. The cast keeps the division from being a whole-number one, which would
        // give 0 until the last table.
        if (state->owner) state->owner->LoadDataProgress.Raise(static_cast<float>(done) / count);
    }
    // Runs however the tables fared, but not if the service has gone, so a caller cannot count on
    // it after destroying the service.
    if (state->owner && onComplete) onComplete();
}

}  // namespace nk
