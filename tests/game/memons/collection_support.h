#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "game/data/IStatsService.h"
#include "game/data/LoadSaveService.h"
#include "game/frame/DateTime.h"
#include "game/memons/IMemonsFactoryService.h"
#include "support/GameApp.h"

namespace nk {

// The real game booted headless, offline, on a fresh save, with the device clock in the test's
// hands: the memon waits run on the game's clock, which reads it until the network answers.
class CollectionTest : public ::testing::Test {
protected:
    static constexpr int64_t kStartUnix = 1735689600;  // 2025-01-01 00:00:00 UTC
    // The shipped other-balance rows for bottle tier 1: 30 minutes' wait, 10 rubies, 15 minutes off.
    static constexpr int64_t kWaitTier1 = 30 * 60;
    static constexpr int kPriceTier1 = 10;
    static constexpr int64_t kReduceTier1 = 15 * 60;
    static constexpr int64_t kWaitTier2 = 60 * 60;

    CollectionTest() {
        Platform::SetWallClock([this] { return _unixSeconds * 1000000; });
        _app = std::make_unique<GameApp>();
        memons = _app->Resolve<IMemonsFactoryService>();
        save = _app->Resolve<LoadSaveService>();
        stats = _app->Resolve<IStatsService>();
    }
    ~CollectionTest() override {
        memons.reset();
        save.reset();
        stats.reset();
        _app.reset();
        Platform::SetWallClock({});
    }

    template <typename T>
    std::shared_ptr<T> Resolve() {
        return _app->Resolve<T>();
    }
    // Loads an empty scene that carries only the UI root and its layers, for the windows.
    void LoadUIRoot() {
        static const SceneRegistration scene{"MemonCollectionUIScene", [] { Canvas::CreateRoot(); }};
        _app->Harness().LoadScene("MemonCollectionUIScene");
    }
    void Frames(int count) { _app->Harness().Frames(count); }
    void AdvanceClock(int64_t seconds) { _unixSeconds += seconds; }
    // The clock's second as the save keeps it (from 0001-01-01).
    int64_t ClockNow() const { return DateTime::kUnixEpochSeconds + _unixSeconds; }
    MemonUserData& Stored() { return save->UserData().MemonData; }
    int Saves() const { return save->Writes().written; }
    void SetCompletedNights(int nights) { save->UserData().StatsUserData.CurrentLevelUser = nights + 1; }

    // The memons a won night adds (two at player level 1), as stored.
    std::vector<MemonData> WinNight(int level) {
        const size_t before = memons->GetHasMemoms().size();
        memons->CollectWinLevelMemon(level);
        auto all = memons->GetHasMemoms();
        return std::vector<MemonData>(all.begin() + static_cast<long>(before), all.end());
    }
    // A tier-1 bottle merged from two memons number 1; the first bottle ever is back-dated.
    BottleData MergeTwoMemons(int level = 1) {
        auto pair = WinNight(level);
        EXPECT_TRUE(memons->CreateBottle(pair[0], pair[1]));
        return memons->GetHasBottles().back();
    }
    static bool HasGuid(const std::vector<MemonData>& list, const std::string& guid) {
        return std::any_of(list.begin(), list.end(), [&](const MemonData& m) { return m.Guid == guid; });
    }

    std::shared_ptr<IMemonsFactoryService> memons;
    std::shared_ptr<LoadSaveService> save;
    std::shared_ptr<IStatsService> stats;

private:
    int64_t _unixSeconds = kStartUnix;
    std::unique_ptr<GameApp> _app;
};

}  // namespace nk
