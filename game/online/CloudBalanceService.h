#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/BalanceTable.h"
#include "game/online/CVSLoader.h"
#include "game/online/ICloudBalanceService.h"
#include "game/online/ICloudDataReceiver.h"
#include "game/online/TypeBalance.h"

namespace nk {

class IAdapterAnalyticsService;
class IHttpClient;
class ILoadSaveService;
class IRunnerCoroutine;
class TextAssetsStaticData;

// Downloads fresh copies of the balance tables from a published spreadsheet and hands each to the
// static data before its table is first read. The addresses come from settings: the document
// "balanceTablesDocument" (empty: no remote tables, the built-in ones are used) and one sheet id
// per table ("balanceSheetNightBalance", ...). A downloaded table is used only if the whole set
// with it still holds every cell the game reads; anything else (an error page, a cut-off answer)
// is refused and the table in use stays.
class CloudBalanceService final : public ICloudBalanceService {
public:
    static constexpr const char* DocumentSetting = "balanceTablesDocument";

    CloudBalanceService(std::shared_ptr<IRunnerCoroutine> runnerCoroutine,
                        std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                        std::shared_ptr<ILoadSaveService> loadSaveService,
                        std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService,
                        std::vector<std::shared_ptr<ICloudDataReceiver>> receivers,
                        std::shared_ptr<IHttpClient> httpClient);
    ~CloudBalanceService() override;
    CloudBalanceService(const CloudBalanceService&) = delete;
    CloudBalanceService& operator=(const CloudBalanceService&) = delete;

    void LoadData(std::function<void()> onComplete) override;
    Routine LoadNightBalanceCor() override;
    Routine LoadUpgradeValueCor() override;
    Routine LoadBuildingUpgradePrice() override;
    Routine LoadLevelsBossCor() override;
    Routine LoadConditionBuildingCor() override;
    Routine LoadOtherBalanceCor() override;
    Routine LoadAbTestNightBalanceCor() override;
    int GetNumberVersionNightBalance() override;
    bool IsRemoteConfigured() const override;
    bool HasAnswered() const override { return _loader.HasAnswered(); }

    // The full address of a table's sheet; none when remote tables are not set up or the settings
    // do not form a safe address.
    static std::optional<std::string> DownloadAddress(TypeBalance type);
    static std::string SheetSetting(TypeBalance type);
    // The static-data table a download goes into (the A/B night table replaces the nights).
    static BalanceTable TableOf(TypeBalance type);

private:
    struct State {
        CloudBalanceService* owner = nullptr;
    };

    Routine Load(TypeBalance type);
    // Checks the text against the rest of the set; stores it and answers true when it holds.
    bool Accept(TypeBalance type, const std::string& text);
    void Store(BalanceTable table, const std::string& text);
    static Routine Finished();
    static Routine LoadDataRoutine(std::shared_ptr<State> state, std::function<void()> onComplete);

    std::shared_ptr<IRunnerCoroutine> _runnerCoroutine;
    std::shared_ptr<TextAssetsStaticData> _textAssetsStaticData;
    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
    std::vector<std::shared_ptr<ICloudDataReceiver>> _receivers;
    CVSLoader _loader;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace nk
