/*
 * Keeps a clock that runs on from a time fetched over HTTP. LoadTime starts a routine that stores
 * the server's answer, with the game second it came at, in a shared State and raises LoadedTime.
 * The getters then add the game time passed since; until an answer is stored, GetCurrentDateTime
 * falls back to the device's clock.
 */
#include "game/data/GlobalTimeService.h"

#include <cctype>
#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TimeZone.h"
#include "engine/routine/Routine.h"
#include "game/frame/IRunnerCoroutine.h"

namespace nk {

GlobalTimeService::GlobalTimeService(std::shared_ptr<IRunnerCoroutine> runnerCoroutine,
                                     std::shared_ptr<IHttpClient> httpClient)
    : _runnerCoroutine(std::move(runnerCoroutine)),
      _httpClient(httpClient ? std::move(httpClient) : std::make_shared<CurlHttpClient>()),
      _state(std::make_shared<State>()) {
    _state->owner = this;
}

GlobalTimeService::~GlobalTimeService() {
    // A running download holds the State but not the service. The null owner makes it end without
    // storing or raising anything.
    _state->owner = nullptr;
}

void GlobalTimeService::LoadTime() {
    _runnerCoroutine->StartCoroutine(DownloadTime(_state, _httpClient));
}

int64_t GlobalTimeService::GameSecondsNow() {
    auto* engine = Engine::CurrentOrNull();
    // Whole seconds, rounded down; 0 while there is no engine.
    return engine ? engine->TimeMicros() / 1000000 : 0;
}

std::string GlobalTimeService::EndpointUrl() {
    std::string host = Settings::GetString(kHostSetting);
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (host.find("://") == std::string::npos) host = "https://" + host;
    return host + kPath;
}

std::optional<int64_t> GlobalTimeService::ParseSeconds(const std::string& body) {
    size_t begin = 0, end = body.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(body[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(body[end - 1]))) --end;
    // std::from_chars takes a minus sign but no plus, so a plus is skipped here: " +17 " gives 17.
    if (begin < end && body[begin] == '+') ++begin;
    if (begin == end) return std::nullopt;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(body.data() + begin, body.data() + end, value);
    // The number must fill the whole trimmed text: "12a" stops at the 'a' and gives nothing, as
    // does a value too large for int64_t.
    if (ec != std::errc() || ptr != body.data() + end) return std::nullopt;
    return value;
}

Routine GlobalTimeService::DownloadTime(std::shared_ptr<State> state,
                                        std::shared_ptr<IHttpClient> httpClient) {
    const std::string url = EndpointUrl();
    const double timeout = Settings::GetNumber(kTimeoutSetting, kDefaultTimeoutSeconds);
    const int64_t first = DateTime::FromDate(kFirstPlausibleYear, 1, 1).UnixSeconds();
    const int64_t last = DateTime::FromDate(kLastPlausibleYear, 12, 31, 23, 59, 59).UnixSeconds();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Awaiters are named: GCC 12 destroys the temporaries of a co_await expression twice.
        auto pause = WaitForSeconds(kAttemptDelaySeconds);
        // The pause comes before every attempt, the first included, so a retry needs no delay of
        // its own.
        co_await pause;
        auto request = httpClient->Get(url, timeout);
        auto answered = WaitUntil([r = request.get()] { return r->IsDone(); });
        co_await answered;
        const HttpResponse& response = request->Response();
        if (!response.Ok()) continue;  // network and HTTP errors and time-outs: try again
        auto seconds = ParseSeconds(response.body);
        if (!seconds)
            co_return;  // not a number: the server speaks something else, asking again will not help
        if (*seconds < first || *seconds > last) {
            Log::Warning(Str("Network time: the answer ", *seconds, " is not a plausible time"));
            continue;
        }
        // The service may have been destroyed during an await. There is no await from here to the
        // raise, so one check is enough.
        if (!state->owner) co_return;
        // The fields are filled before the raise because a handler may read the clock at once.
        state->serverTimeUtc = *seconds;
        state->isCompleteLoaded = true;
        state->timeCompleteLoaded = GameSecondsNow();
        state->owner->LoadedTime.Raise();
        co_return;
    }
}

DateTime GlobalTimeService::GetCurrentDateTime() const {
    if (_state->isCompleteLoaded) {
        // An answer of 1000 stored at game second 40 reads as 1000 + 100 - 40 = 1060 at game
        // second 100, before the zone offset is added.
        int64_t seconds = _state->serverTimeUtc + GameSecondsNow() + TimeZone::StandardOffsetSeconds() -
                          _state->timeCompleteLoaded;
        return DateTime::FromUnixSeconds(seconds);
    }
    return DateTime::FromUnixSeconds(Platform::NowUnixMicros() / 1000000);
}

int64_t GlobalTimeService::GetServerTimeUtcSeconds() const {
    // Until an answer is stored both fields are 0 and the result is only the game seconds, so
    // callers check IsCompleteLoaded first.
    return _state->serverTimeUtc + (GameSecondsNow() - _state->timeCompleteLoaded);
}

void GlobalTimeService::InvokeActionAfterLoaded(Owner owner, std::function<void()> action) {
    if (_state->isCompleteLoaded) {
        if (action) action();
        return;
    }
    if (action) LoadedTime.Add(std::move(owner), std::move(action));
}

}  // namespace nk
