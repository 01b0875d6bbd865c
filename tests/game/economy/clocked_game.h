#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Core.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StubHttpClient.h"
#include "engine/platform/TimeZone.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/IStatsService.h"
#include "game/data/LoadSaveService.h"
#include "support/GameApp.h"

namespace nk::economy_test {

// The real game booted headless on a fresh save, with the network time and the device clock in
// the test's hands. Offline, the time download fails until Connect() is called.
class ClockedGame {
public:
    ClockedGame(int64_t serverUnix, bool online, int zoneOffsetSeconds) : _state(std::make_shared<State>()) {
        _state->serverUnix = _state->deviceUnix = serverUnix;
        _state->online = online;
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
        stats = app->Resolve<IStatsService>();
        save = app->Resolve<LoadSaveService>();
        clock = app->Resolve<IGlobalTimeService>();
    }
    ~ClockedGame() {
        stats.reset();
        save.reset();
        clock.reset();
        app.reset();
        Platform::SetWallClock({});
        TimeZone::SetStandardOffsetSeconds(std::nullopt);
    }
    ClockedGame(const ClockedGame&) = delete;
    ClockedGame& operator=(const ClockedGame&) = delete;

    // The network answers with serverUnix from now on; the download is waited out.
    void Connect(std::optional<int64_t> serverUnix = std::nullopt) {
        if (serverUnix) _state->serverUnix = *serverUnix;
        _state->online = true;
        clock->LoadTime();
        app->Harness().Advance(0.6);
    }
    // The network's clock moves by seconds (either way) and the game downloads it again.
    void ShiftNetworkTime(int64_t seconds) { Connect(clock->GetServerTimeUtcSeconds() + seconds); }
    void Advance(double seconds) { app->Harness().Advance(seconds); }
    void Frames(int count) { app->Harness().Frames(count); }
    void Tap(GameObject& object) {
        auto point = ScriptDriver::CenterOf(object);
        ASSERT_TRUE(point) << object.Path();
        ScriptDriver::TapAt(app->GetEngine(), *point);
    }

    std::unique_ptr<GameApp> app;
    std::shared_ptr<IStatsService> stats;
    std::shared_ptr<LoadSaveService> save;
    std::shared_ptr<IGlobalTimeService> clock;

protected:
    struct State {
        bool online = false;
        int64_t serverUnix = 0;
        int64_t deviceUnix = 0;
    };
    std::shared_ptr<State> _state;
};

}  // namespace nk::economy_test
