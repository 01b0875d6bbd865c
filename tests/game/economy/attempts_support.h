#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Core.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StubHttpClient.h"
#include "engine/platform/TimeZone.h"
#include "engine/ui/Canvas.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/IStatsService.h"
#include "game/data/LoadSaveService.h"
#include "game/economy/IAttemptsService.h"
#include "game/frame/DateTime.h"
#include "support/GameApp.h"

namespace nk::attempts_test {

// The real game booted headless on a fresh save, with the network time and the device clock in
// the test's hands. The network answers only once Connect() is called.
class AttemptsGame {
public:
    static constexpr int64_t kServerUnix = 1735689600;  // 2025-01-01 00:00:00 UTC
    static constexpr int64_t kWait = 1200;

    explicit AttemptsGame(int zoneOffsetSeconds = 0) : _state(std::make_shared<State>()) {
        TimeZone::SetStandardOffsetSeconds(zoneOffsetSeconds);
        Platform::SetWallClock([state = _state] { return state->deviceUnix * 1000000; });
        EntryPointGame::Options options;
        options.httpClient = std::make_shared<StubHttpClient>([state = _state](const std::string&) {
            HttpResponse response;
            if (!state->online) {
                response.result = HttpResponse::Result::NetworkError;
                response.error = "offline";
                return response;
            }
            response.result = HttpResponse::Result::Success;
            response.status = 200;
            response.body = std::to_string(state->serverUnix);
            return response;
        });
        app = std::make_unique<GameApp>(std::move(options));
        attempts = app->Resolve<IAttemptsService>();
        stats = app->Resolve<IStatsService>();
        save = app->Resolve<LoadSaveService>();
        clock = app->Resolve<IGlobalTimeService>();
    }
    ~AttemptsGame() {
        attempts.reset();
        stats.reset();
        save.reset();
        clock.reset();
        app.reset();
        Platform::SetWallClock({});
        TimeZone::SetStandardOffsetSeconds(std::nullopt);
    }

    // The network answers with serverUnix from now on; the download is waited out.
    void Connect(std::optional<int64_t> serverUnix = std::nullopt) {
        if (serverUnix) _state->serverUnix = *serverUnix;
        _state->online = true;
        clock->LoadTime();
        app->Harness().Advance(0.6);
    }
    // The network's clock moves by seconds (either way) and the game downloads it again.
    void ShiftNetworkTime(int64_t seconds) {
        _state->serverUnix = clock->GetServerTimeUtcSeconds() + seconds;
        Connect();
    }
    void Advance(double seconds) { app->Harness().Advance(seconds); }
    void Frames(int count) { app->Harness().Frames(count); }

    // Clock seconds (from 0001-01-01) of the network clock now.
    int64_t Now() const { return clock->GetCurrentTotalSeconds(); }
    AccumulationAttepmtData& Period() { return save->UserData().AccumulationAttepmtData; }
    // Sets the saved stock and period as a save file from an earlier run would hold them.
    void SetSaved(int count, int64_t startTime, int64_t lastCollected, int64_t lastCount) {
        save->UserData().StatsUserData.CountAttempt = count;
        Period() = {startTime, lastCollected, lastCount};
    }
    // The network clock's second when it connects at kServerUnix (no zone offset).
    static constexpr int64_t ConnectTime() { return DateTime::kUnixEpochSeconds + kServerUnix; }

    // An empty scene with only the UI root and its layers.
    void LoadUIRoot() {
        static const SceneRegistration scene{"AttemptsUIScene", [] { Canvas::CreateRoot(); }};
        app->Harness().LoadScene("AttemptsUIScene");
    }
    void Tap(GameObject& object) {
        auto point = ScriptDriver::CenterOf(object);
        ASSERT_TRUE(point) << object.Path();
        ScriptDriver::TapAt(app->GetEngine(), *point);
    }

    std::unique_ptr<GameApp> app;
    std::shared_ptr<IAttemptsService> attempts;
    std::shared_ptr<IStatsService> stats;
    std::shared_ptr<LoadSaveService> save;
    std::shared_ptr<IGlobalTimeService> clock;

private:
    struct State {
        bool online = false;
        int64_t serverUnix = kServerUnix;
        int64_t deviceUnix = kServerUnix;
    };
    std::shared_ptr<State> _state;
};

}  // namespace nk::attempts_test
