#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/data/IGlobalTimeService.h"

namespace nk {

class IHttpClient;
class IRunnerCoroutine;
class Routine;

class GlobalTimeService final : public IGlobalTimeService {
public:
    static constexpr int kAttempts = 5;
    static constexpr double kAttemptDelaySeconds = 0.5;
    static constexpr const char* kPath = "/timeUtc";
    // Settings (assets/data/settings.json, or $NK_TIME_ENDPOINT_HOST / $NK_TIME_REQUEST_TIMEOUT_SECONDS).
    static constexpr const char* kHostSetting = "timeEndpointHost";
    static constexpr const char* kTimeoutSetting = "timeRequestTimeoutSeconds";
    static constexpr double kDefaultTimeoutSeconds = 10;
    // Answers outside these years are not a clock.
    static constexpr int kFirstPlausibleYear = 2020;
    static constexpr int kLastPlausibleYear = 2100;

    // Without a client, requests go through libcurl.
    explicit GlobalTimeService(std::shared_ptr<IRunnerCoroutine> runnerCoroutine,
                               std::shared_ptr<IHttpClient> httpClient = nullptr);
    ~GlobalTimeService() override;
    GlobalTimeService(const GlobalTimeService&) = delete;
    GlobalTimeService& operator=(const GlobalTimeService&) = delete;

    void LoadTime() override;
    DateTime GetCurrentDateTime() const override;
    bool IsCompleteLoaded() const override { return _state->isCompleteLoaded; }
    void SetIsCompleteLoaded(bool value) override { _state->isCompleteLoaded = value; }
    int64_t GetServerTimeUtcSeconds() const override;
    int64_t GetCurrentTotalSeconds() const override { return GetCurrentDateTime().TotalSeconds(); }
    void InvokeActionAfterLoaded(Owner owner, std::function<void()> action) override;

    // The endpoint from the settings: the host with "https://" when it names no scheme, then the path.
    static std::string EndpointUrl();
    // A decimal count of seconds, white space around it allowed.
    static std::optional<int64_t> ParseSeconds(const std::string& body);

private:
    // Shared with running downloads, which may outlive the service on the routine host.
    struct State {
        int64_t serverTimeUtc = 0;
        int64_t timeCompleteLoaded = 0;  // whole seconds of game time when the answer was stored
        bool isCompleteLoaded = false;
        GlobalTimeService* owner = nullptr;
    };
    static Routine DownloadTime(std::shared_ptr<State> state, std::shared_ptr<IHttpClient> httpClient);
    static int64_t GameSecondsNow();

    std::shared_ptr<IRunnerCoroutine> _runnerCoroutine;
    std::shared_ptr<IHttpClient> _httpClient;
    std::shared_ptr<State> _state;
};

}  // namespace nk
