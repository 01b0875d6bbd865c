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
#include "engine/sdk/AdsSdk.h"
#include "engine/ui/Text.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/IStatsService.h"
#include "game/data/LoadSaveService.h"
#include "game/economy/IDailyRewardsService.h"
#include "game/frame/DateTime.h"
#include "support/GameApp.h"

namespace nk::daily_test {

// The real game booted headless on a fresh save, with the network clock in the test's hands:
// Connect() answers the time download with serverUnix.
class DailyGame {
public:
    // 2025-01-01 23:59:00 UTC: one minute before the next calendar day.
    static constexpr int64_t kServerUnix = 1735775940;

    explicit DailyGame(int zoneOffsetSeconds = 0) : _state(std::make_shared<State>()) {
        TimeZone::SetStandardOffsetSeconds(zoneOffsetSeconds);
        Platform::SetWallClock([state = _state] { return state->deviceUnix * 1000000; });
        EntryPointGame::Options options;
        options.httpClient = std::make_shared<StubHttpClient>([state = _state](const std::string&) {
            HttpResponse response;
            response.result = HttpResponse::Result::Success;
            response.status = 200;
            response.body = std::to_string(state->serverUnix);
            return response;
        });
        app = std::make_unique<GameApp>(std::move(options));
        daily = app->Resolve<IDailyRewardsService>();
        stats = app->Resolve<IStatsService>();
        save = app->Resolve<LoadSaveService>();
        clock = app->Resolve<IGlobalTimeService>();
    }
    ~DailyGame() {
        daily.reset();
        stats.reset();
        save.reset();
        clock.reset();
        app.reset();
        Platform::SetWallClock({});
        TimeZone::SetStandardOffsetSeconds(std::nullopt);
    }

    // The network answers with serverUnix; the download is waited out.
    void Connect(std::optional<int64_t> serverUnix = std::nullopt) {
        if (serverUnix) _state->serverUnix = *serverUnix;
        clock->LoadTime();
        app->Harness().Advance(0.6);
    }
    // The network's clock moves by seconds (either way) and the game downloads it again.
    void ShiftNetworkTime(int64_t seconds) { Connect(clock->GetServerTimeUtcSeconds() + seconds); }
    void Advance(double seconds) { app->Harness().Advance(seconds); }

    DailyRewardUserData& Record() { return save->UserData().StatsUserData.DailyReward; }
    int64_t Today() const { return clock->GetCurrentDateTime().TotalDays(); }

    void Tap(GameObject& object) {
        auto point = ScriptDriver::CenterOf(object);
        ASSERT_TRUE(point) << object.Path();
        ScriptDriver::TapAt(app->GetEngine(), *point);
    }
    GameObject& Find(const std::string& path) { return app->Harness().Find(path); }
    std::string Label(const std::string& path) {
        auto* text = Find(path).GetComponent<Text>();
        return text ? text->GetText() : std::string("<no text>");
    }
    AdsSdk& Sdk() { return app->GetEngine().Local<AdsSdk>(); }

    std::unique_ptr<GameApp> app;
    std::shared_ptr<IDailyRewardsService> daily;
    std::shared_ptr<IStatsService> stats;
    std::shared_ptr<LoadSaveService> save;
    std::shared_ptr<IGlobalTimeService> clock;

private:
    struct State {
        int64_t serverUnix = kServerUnix;
        int64_t deviceUnix = kServerUnix;
    };
    std::shared_ptr<State> _state;
};

}  // namespace nk::daily_test
