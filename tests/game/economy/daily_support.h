#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Core.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/ui/Text.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/IStatsService.h"
#include "game/data/LoadSaveService.h"
#include "game/economy/IDailyRewardsService.h"
#include "game/frame/DateTime.h"
#include "support/GameApp.h"
#include "tests/game/economy/clocked_game.h"

namespace nk::daily_test {

// The real game booted headless on a fresh save, with the network clock in the test's hands:
// Connect() answers the time download with serverUnix.
class DailyGame : public economy_test::ClockedGame {
public:
    // 2025-01-01 23:59:00 UTC: one minute before the next calendar day.
    static constexpr int64_t kServerUnix = 1735775940;

    explicit DailyGame(int zoneOffsetSeconds = 0) : ClockedGame(kServerUnix, true, zoneOffsetSeconds) {
        daily = app->Resolve<IDailyRewardsService>();
    }
    ~DailyGame() { daily.reset(); }

    DailyRewardUserData& Record() { return save->UserData().StatsUserData.DailyReward; }
    int64_t Today() const { return clock->GetCurrentDateTime().TotalDays(); }

    GameObject& Find(const std::string& path) { return app->Harness().Find(path); }
    std::string Label(const std::string& path) {
        auto* text = Find(path).GetComponent<Text>();
        return text ? text->GetText() : std::string("<no text>");
    }
    AdsSdk& Sdk() { return app->GetEngine().Local<AdsSdk>(); }

    std::shared_ptr<IDailyRewardsService> daily;
};

}  // namespace nk::daily_test
