/*
 * Runs the server clock against a real HTTP server on this machine and checks its retries, its
 * timeout, which answers it accepts and how it counts on afterwards. Game time moves only when a
 * test steps frames, while requests run in real time on other threads. The fixture joins the two
 * by handing finished answers over between frames, so waits can be checked to the microsecond. A
 * test sets up its server first, then starts the load and steps frames until the result is in. The
 * last tests check address building, number parsing and allowed addresses without the fixture.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TimeZone.h"
#include "game/data/GlobalTimeService.h"
#include "game/frame/CoroutineRunner.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
using namespace std::chrono_literals;

constexpr int64_t kServerTime = 1735689600;  // 2025-01-01 00:00:00 UTC
constexpr int64_t kDeviceTime = 1700000000;  // 2023-11-14 22:13:20 UTC
// Game time covered by one frame, in microseconds. The retry test adds it to the expected gap
// between requests.
constexpr int64_t kFrameMicros = 20000;

// The real client, noting in game time when each request starts and when its answer is handed on.
// Answers reach the clock only through Deliver, between frames, so the clock sees them at a known time.
class NotingHttpClient final : public IHttpClient {
public:
    // The real request starts at once, but the caller receives a second, outer request that stays
    // unfinished until Deliver completes it. Without this split an answer could arrive in the
    // middle of a frame.
    std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds) override {
        startedAt.push_back(Engine::Current().TimeMicros());
        auto outer = std::make_shared<HttpRequest>();
        _pending.emplace_back(_inner.Get(url, timeoutSeconds), outer);
        requests.push_back(outer);
        return outer;
    }
    // Copies each finished answer to its outer request and removes the pair, so an answer is
    // handed over and noted once. Unfinished requests stay for a later call.
    void Deliver() {
        std::erase_if(_pending, [this](auto& pair) {
            if (!pair.first->IsDone()) return false;
            pair.second->Complete(pair.first->Response());
            deliveredAt.push_back(Engine::Current().TimeMicros());
            return true;
        });
    }
    std::vector<int64_t> startedAt, deliveredAt;
    // Keeps the outer requests alive so that a test can still read their responses after the clock
    // has let go of them.
    std::vector<std::shared_ptr<HttpRequest>> requests;

private:
    CurlHttpClient _inner;
    std::vector<std::pair<std::shared_ptr<HttpRequest>, std::shared_ptr<HttpRequest>>> _pending;
};

// A time server on 127.0.0.1; each request is answered by the current handler.
class TimeServer {
public:
    using Handler = std::function<void(int index, httplib::Response&)>;
    // The handler receives a request number that starts at 0, which lets a test answer the first
    // try differently from later ones.
    explicit TimeServer(Handler handler) : _handler(std::move(handler)) {
        _server.Get("/timeUtc", [this](const httplib::Request&, httplib::Response& response) {
            _handler(_hits++, response);
        });
        // Binding comes before the thread starts, so the port is known as soon as construction
        // ends. The wait below then holds the constructor back until the server is really running.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~TimeServer() {
        // A handler still waiting in Stall would hold up the shutdown, so it is let go before the
        // stop and the join. The join is needed because destroying a thread that is still joinable
        // ends the program.
        Release();
        _server.stop();
        _thread.join();
    }
    int Port() const { return _port; }
    int Hits() const { return _hits; }
    // Lets a stalled handler go.
    void Release() {
        std::lock_guard<std::mutex> lock(_mutex);
        _released = true;
        _cv.notify_all();
    }
    void Stall() {
        std::unique_lock<std::mutex> lock(_mutex);
        // Checking the flag covers a Release that came before the wait as well as spurious
        // wake-ups. The limit of 5 s keeps a handler from waiting forever.
        _cv.wait_for(lock, 5s, [this] { return _released; });
    }

private:
    Handler _handler;
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    // Raised on the server's side and read by the test, hence atomic.
    std::atomic<int> _hits{0};
    std::mutex _mutex;
    std::condition_variable _cv;
    // Is not reset, so once released, later calls to Stall return at once.
    bool _released = false;
};

void Answer(httplib::Response& response, const std::string& body, int status = 200) {
    response.status = status;
    response.set_content(body, "text/plain");
}

class Clock : public ::testing::Test {
protected:
    void SetUp() override {
        // The device clock is fixed at a date far from the server's, so a result shows which of
        // the two it came from. The wall clock is in microseconds, hence the factor.
        Platform::SetWallClock([] { return kDeviceTime * 1000000; });
        TimeZone::SetStandardOffsetSeconds(0);
        unsetenv("NK_TIME_REQUEST_TIMEOUT_SECONDS");
        GameObject* host = Resources::Instantiate(CoroutineRunner::TemplatePath);
        // The component belongs to its game object, so the shared pointer gets a deleter that does
        // nothing; a normal one would delete the component a second time.
        runner =
            std::shared_ptr<CoroutineRunner>(host->GetComponent<CoroutineRunner>(), [](CoroutineRunner*) {});
        clock = std::make_unique<GlobalTimeService>(runner, http);
        loadedSubscription = clock->LoadedTime.Subscribe([this] { ++loaded; });
    }
    // These settings belong to the whole process and would otherwise carry over into later tests.
    void TearDown() override {
        Platform::SetWallClock({});
        TimeZone::SetStandardOffsetSeconds(std::nullopt);
        unsetenv("NK_TIME_ENDPOINT_HOST");
        unsetenv("NK_TIME_REQUEST_TIMEOUT_SECONDS");
    }
    // Has to be called before LoadTime, because the port is known only once the server exists. The
    // clock is built earlier, in SetUp, so it must look up the address when loading rather than on
    // construction.
    void Serve(TimeServer::Handler handler) {
        server = std::make_unique<TimeServer>(std::move(handler));
        setenv("NK_TIME_ENDPOINT_HOST", ("http://127.0.0.1:" + std::to_string(server->Port())).c_str(), 1);
    }
    // Steps frames, giving the request threads real time to answer, until done or the game time runs out.
    void AdvanceUntil(const std::function<bool()>& done, double maxGameSeconds) {
        // The limit is in game time, so a slow machine does not shorten the number of frames.
        // Running out is not reported here; callers check the outcome themselves.
        const int64_t end = harness.GetEngine().TimeMicros() + static_cast<int64_t>(maxGameSeconds * 1e6);
        while (!done() && harness.GetEngine().TimeMicros() < end) {
            http->Deliver();
            harness.Frames(1);
            std::this_thread::sleep_for(200us);
        }
    }
    void AdvanceGame(double seconds) {
        // The condition is never met, so the full time passes. Unlike the harness's own Advance,
        // this keeps delivering answers on the way.
        AdvanceUntil([] { return false; }, seconds);
    }
    void WaitForLoaded() {
        AdvanceUntil([this] { return loaded > 0; }, 30);
        // Expects exactly one load, so it suits the first load of a test. A test that loads again
        // has to wait for a count of 2 itself.
        ASSERT_EQ(loaded, 1);
    }

    // Members are destroyed in reverse order: the subscription goes before the clock, the clock
    // before the runner and the client it was given, and the harness with its engine goes last.
    GameHarness harness;
    std::unique_ptr<TimeServer> server;
    std::shared_ptr<NotingHttpClient> http = std::make_shared<NotingHttpClient>();
    std::shared_ptr<CoroutineRunner> runner;
    std::unique_ptr<GlobalTimeService> clock;
    Subscription loadedSubscription;
    int loaded = 0;
};

TEST_F(Clock, FiveFailedAttemptsHalfASecondApartThenNoClock) {
    Serve([](int, httplib::Response& r) { Answer(r, "busy", 503); });
    const int64_t start = harness.GetEngine().TimeMicros();
    clock->LoadTime();
    AdvanceUntil([&] { return http->requests.size() == 5 && http->requests.back()->IsDone(); }, 30);
    // Three more seconds would leave room for several further tries at half a second each, so a
    // count of 5 shows that the clock has given up.
    AdvanceGame(3);
    ASSERT_EQ(http->startedAt.size(), 5u);
    EXPECT_EQ(server->Hits(), 5);
    // The first try waits half a second too, counted from LoadTime.
    EXPECT_EQ(http->startedAt[0] - start, 500000);
    ASSERT_EQ(http->deliveredAt.size(), 5u);
    // Starts at 1 because each gap is measured from the answer before it: 20000 + 500000 = 520000
    // microseconds.
    for (size_t i = 1; i < http->startedAt.size(); ++i) {
        // The clock sees an answer in the frame after it arrives and waits half a second of game time from
        // there.
        EXPECT_EQ(http->startedAt[i] - http->deliveredAt[i - 1], kFrameMicros + 500000) << i;
        EXPECT_EQ(http->requests[i - 1]->Response().result, HttpResponse::Result::HttpError);
    }
    EXPECT_FALSE(clock->IsCompleteLoaded());
    EXPECT_EQ(loaded, 0);
    // Without a server answer the clock falls back to the device time.
    EXPECT_EQ(clock->GetCurrentDateTime().UnixSeconds(), kDeviceTime);
}

TEST_F(Clock, AGoodAnswerRaisesLoadedTimeOnce) {
    Serve([](int, httplib::Response& r) { Answer(r, std::to_string(kServerTime) + "\n"); });
    clock->LoadTime();
    WaitForLoaded();
    // Both readings are cut to whole seconds before subtracting, as the clock counts whole game
    // seconds. Loading at 0.54 s and reading at 5.54 s gives 5 - 0 = 5.
    const int64_t loadedAtGame = harness.GetEngine().TimeMicros() / 1000000;
    AdvanceGame(5);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(server->Hits(), 1);
    EXPECT_TRUE(clock->IsCompleteLoaded());
    const int64_t elapsed = harness.GetEngine().TimeMicros() / 1000000 - loadedAtGame;
    EXPECT_EQ(clock->GetServerTimeUtcSeconds(), kServerTime + elapsed);
    EXPECT_EQ(clock->GetCurrentTotalSeconds(), DateTime::kUnixEpochSeconds + kServerTime + elapsed);
}

TEST_F(Clock, AStalledServerTimesOutAndCountsAsAFailedAttempt) {
    // Much shorter than the 5 s that Stall may wait, so the first request ends by its timeout and
    // not by a late answer.
    setenv("NK_TIME_REQUEST_TIMEOUT_SECONDS", "0.3", 1);
    Serve([this](int index, httplib::Response& r) {
        if (index == 0) server->Stall();
        Answer(r, std::to_string(kServerTime));
    });
    clock->LoadTime();
    WaitForLoaded();
    // The timeout used up one try and the second was answered normally.
    ASSERT_EQ(http->requests.size(), 2u);
    EXPECT_EQ(http->requests[0]->Response().result, HttpResponse::Result::TimedOut);
    server->Release();
}

TEST_F(Clock, AnAnswerOutsideThePlausibleYearsIsAFailedAnswer) {
    Serve([](int index, httplib::Response& r) {
        const char* bodies[] = {"5", "4133980800", "1735689600"};  // 1970, 2101, 2025
        // From the third request on, the good answer is repeated. The first two are valid numbers
        // but are rejected by their year and lead to another try.
        Answer(r, bodies[std::min(index, 2)]);
    });
    clock->LoadTime();
    WaitForLoaded();
    EXPECT_EQ(server->Hits(), 3);
    const int64_t sinceAnswer = (harness.GetEngine().TimeMicros() - http->deliveredAt.back()) / 1000000;
    // One second of slack, because both sides are cut to whole seconds separately and the clock
    // picks up an answer a frame after its delivery.
    EXPECT_NEAR(clock->GetServerTimeUtcSeconds() - sinceAnswer, kServerTime, 1);  // the 2025 answer
}

TEST_F(Clock, ABodyThatIsNoNumberEndsTheDownloadAtOnce) {
    Serve([](int, httplib::Response& r) { Answer(r, "<html>maintenance</html>"); });
    clock->LoadTime();
    AdvanceUntil([&] { return !http->requests.empty() && http->requests[0]->IsDone(); }, 10);
    // Five seconds would be enough for further tries. A single hit shows that text is not retried,
    // unlike an HTTP error or an implausible year.
    AdvanceGame(5);
    EXPECT_EQ(server->Hits(), 1);
    EXPECT_FALSE(clock->IsCompleteLoaded());
}

TEST_F(Clock, APausedGameDoesNotMoveTheClock) {
    Serve([](int, httplib::Response& r) { Answer(r, std::to_string(kServerTime)); });
    clock->LoadTime();
    WaitForLoaded();
    const int64_t before = clock->GetCurrentTotalSeconds();
    harness.GetEngine().SetTimeScale(0);
    // No request is open any more, so plain stepping without delivery is enough. The clock follows
    // scaled game time: 60 s at scale 0 add nothing, and 10 s at scale 1 add exactly 10.
    harness.Advance(60);
    EXPECT_EQ(clock->GetCurrentTotalSeconds(), before);
    harness.GetEngine().SetTimeScale(1);
    harness.Advance(10);
    EXPECT_EQ(clock->GetCurrentTotalSeconds(), before + 10);
}

TEST_F(Clock, TheStandardOffsetIsAppliedOnlyOnceLoaded) {
    TimeZone::SetStandardOffsetSeconds(3 * 3600);
    Serve([](int, httplib::Response& r) { Answer(r, std::to_string(kServerTime)); });
    EXPECT_EQ(clock->GetCurrentDateTime().UnixSeconds(), kDeviceTime);
    clock->LoadTime();
    WaitForLoaded();
    // The UTC reading carries no offset, so it gives the seconds since the answer on their own.
    // The server's time is midnight UTC, which makes the local hour 3.
    const int64_t sinceLoaded = clock->GetServerTimeUtcSeconds() - kServerTime;
    EXPECT_EQ(clock->GetCurrentDateTime().UnixSeconds(), kServerTime + sinceLoaded + 3 * 3600);
    EXPECT_EQ(clock->GetCurrentDateTime().Hour(), 3);
}

TEST_F(Clock, ActionsAfterLoadedRunOnEverySuccessOrAtOnce) {
    Serve([](int, httplib::Response& r) { Answer(r, std::to_string(kServerTime)); });
    int early = 0, late = 0;
    // An action registered before the first load stays registered and runs again on the second
    // load. One registered after a load runs immediately and is not kept, so its count stays at 1.
    clock->InvokeActionAfterLoaded(Owner::Unowned(), [&] { ++early; });
    EXPECT_EQ(early, 0);
    clock->LoadTime();
    WaitForLoaded();
    EXPECT_EQ(early, 1);
    clock->InvokeActionAfterLoaded(Owner::Unowned(), [&] { ++late; });
    EXPECT_EQ(late, 1);
    clock->LoadTime();
    AdvanceUntil([this] { return loaded == 2; }, 30);
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 1);
}

TEST(ClockSettings, EndpointComesFromTheSettingAndAddsThePath) {
    // A host without a scheme gets https, and its trailing slash is dropped so that the path does
    // not begin with two. A scheme that is already given, as in the next case, is kept.
    setenv("NK_TIME_ENDPOINT_HOST", "time.example.org/", 1);
    EXPECT_EQ(GlobalTimeService::EndpointUrl(), "https://time.example.org/timeUtc");
    setenv("NK_TIME_ENDPOINT_HOST", "http://127.0.0.1:8080", 1);
    EXPECT_EQ(GlobalTimeService::EndpointUrl(), "http://127.0.0.1:8080/timeUtc");
    unsetenv("NK_TIME_ENDPOINT_HOST");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(GlobalTimeService::EndpointUrl().rfind("https://", 0), 0u);  // the shipped setting
}

TEST(ClockSettings, OnlyDecimalSecondsParse) {
    // Surrounding whitespace and a sign are accepted, but the rest must be one decimal number. The
    // twenty nines exceed the 64-bit range and give no value instead of a wrapped one. Only the
    // form is judged here: -5 parses, and whether a year is plausible is decided separately.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {{"1735689600", 1735689600},
                                                                    {" 1735689600\r\n", 1735689600},
                                                                    {"+12", 12},
                                                                    {"-5", -5},
                                                                    {"", std::nullopt},
                                                                    {"12.5", std::nullopt},
                                                                    {"0x10", std::nullopt},
                                                                    {"12 13", std::nullopt},
                                                                    {"99999999999999999999", std::nullopt}};
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(GlobalTimeService::ParseSeconds(body), expected) << body;
}

TEST(HttpClient, SpeaksHttpsAndPlainHttpOnlyToThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"https://time.example.org/timeUtc", true},
        {"HTTPS://time.example.org", true},
        {"http://127.0.0.1:9000/timeUtc", true},
        {"http://localhost/timeUtc", true},
        {"http://[::1]:80/x", true},
        {"http://time.example.org/timeUtc", false},
        {"http://127.0.0.1.evil.org/", false},
        {"http://user@evil.org/", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/", false},
    };
    for (const auto& [url, allowed] : cases) {
        std::string reason;
        EXPECT_EQ(CurlHttpClient::IsAllowedUrl(url, reason), allowed) << url;
    }
    CurlHttpClient client;
    // A refused address gives a request that is already finished when Get returns, so a caller
    // that polls it sees a failure at once and does not wait for the timeout.
    auto refused = client.Get("file:///etc/passwd", 1);
    ASSERT_TRUE(refused->IsDone());
    EXPECT_FALSE(refused->Response().Ok());
}

}  // namespace
}  // namespace nk
