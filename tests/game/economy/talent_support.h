#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Canvas.h"
#include "game/data/IBuildingOwner.h"
#include "game/data/IStatsService.h"
#include "game/data/LoadSaveService.h"
#include "game/economy/ITalentService.h"
#include "game/online/AdapterAnalyticsService.h"
#include "support/GameApp.h"

namespace nk::talent_test {

// Who building data builds a level for: the player's own survivalist or a computer-driven one,
// with no booster, so only talents change the records.
class Owner final : public IBuildingOwner {
public:
    explicit Owner(bool mine) : _mine(mine) {}
    bool IsMine() const override { return _mine; }
    std::shared_ptr<ISurvivalistBooster> GetCurrentBooster() const override { return nullptr; }
    float GetCoinsWithoutUntouchable(TypeGameCoreCurrency) const override { return 0; }

private:
    bool _mine;
};

// The real game booted headless on a fresh save, with the shipped talent table.
class TalentGame {
public:
    TalentGame() {
        stats = app.Resolve<IStatsService>();
        talents = app.Resolve<ITalentService>();
        save = app.Resolve<LoadSaveService>();
        analytics = app.Resolve<AdapterAnalyticsService>();
    }
    ~TalentGame() {
        analytics.reset();
        save.reset();
        talents.reset();
        stats.reset();
    }

    // The player's level reaches night n (level n).
    void ReachNight(int night) {
        while (stats->CurrentLevelUser() < night) stats->IncCurrentLevel();
    }
    void SetRubies(int count) { stats->IncCountRubies(count - stats->CountRubies()); }
    void Advance(double seconds) { app.Harness().Advance(seconds); }
    void Frames(int count) { app.Harness().Frames(count); }
    void Tap(GameObject& object) {
        auto point = ScriptDriver::CenterOf(object);
        ASSERT_TRUE(point) << object.Path();
        ScriptDriver::TapAt(app.GetEngine(), *point);
    }
    // An empty scene with only the UI root and its layers.
    void LoadUIRoot() {
        static const SceneRegistration scene{"TalentUIScene", [] { Canvas::CreateRoot(); }};
        app.Harness().LoadScene("TalentUIScene");
    }
    // The analytics calls made since the last look.
    std::vector<std::string> TakeAnalytics() {
        std::vector<std::string> calls = analytics->Calls;
        analytics->Calls.clear();
        return calls;
    }

    GameApp app;
    std::shared_ptr<IStatsService> stats;
    std::shared_ptr<ITalentService> talents;
    std::shared_ptr<LoadSaveService> save;
    std::shared_ptr<AdapterAnalyticsService> analytics;
};

}  // namespace nk::talent_test
