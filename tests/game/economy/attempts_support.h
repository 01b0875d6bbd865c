#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Core.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Canvas.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/IStatsService.h"
#include "game/data/LoadSaveService.h"
#include "game/economy/IAttemptsService.h"
#include "game/frame/DateTime.h"
#include "support/GameApp.h"
#include "tests/game/economy/clocked_game.h"

namespace nk::attempts_test {

// The real game booted headless on a fresh save, with the network time and the device clock in
// the test's hands. The network answers only once Connect() is called.
class AttemptsGame : public economy_test::ClockedGame {
public:
    static constexpr int64_t kServerUnix = 1735689600;  // 2025-01-01 00:00:00 UTC
    static constexpr int64_t kWait = 1200;

    explicit AttemptsGame(int zoneOffsetSeconds = 0) : ClockedGame(kServerUnix, false, zoneOffsetSeconds) {
        attempts = app->Resolve<IAttemptsService>();
    }
    ~AttemptsGame() { attempts.reset(); }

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

    std::shared_ptr<IAttemptsService> attempts;
};

}  // namespace nk::attempts_test
