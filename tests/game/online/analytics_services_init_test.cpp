// The game-services core started by the loading scene, and data collection after it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/sdk/ServicesAnalytics.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "remote_tables_support.h"
#include "support/GameApp.h"

namespace nk {
namespace {

// Data collection leaves a record of its own kind in the services log. The empty default passes
// over event records, which lack that field.
bool LoggedCollectionStart(ServicesAnalytics& services) {
    for (const auto& line : services.File().ReadAll())
        if (line.value("dataCollection", "") == "started") return true;
    return false;
}

TEST(AnalyticsServicesInit, TheLoadingSceneStartsTheCoreAndThenDataCollectionOnce) {
    GameApp app;
    auto& services = app.GetEngine().Local<ServicesAnalytics>();
    // Raised before the core is up: handed to the back end all the same.
    app.Resolve<IAdapterAnalyticsService>()->SendStartTutorial();
    EXPECT_FALSE(services.IsCollecting());
    app.Harness().LoadScene("Loading");
    app.Harness().Frames(3);
    EXPECT_TRUE(services.IsCoreInitialized());
    EXPECT_TRUE(services.IsCollecting());
    EXPECT_TRUE(LoggedCollectionStart(services));
    // The early event must be the first record, ahead of the one for data collection.
    EXPECT_EQ(services.File().ReadAll().front().value("event", ""), "Start_tutorial");
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Menu");
}

TEST(AnalyticsServicesInit, ACoreThatCannotStartIsLoggedAndTheGameGoesOnWithoutCollection) {
    // Declared before the game, as is the error capture, so both are in place while it starts and
    // outlive it.
    ScopedEnv failing("NK_SERVICES_CORE_INIT", "failed");
    ErrorLines errors;
    GameApp app;
    auto& services = app.GetEngine().Local<ServicesAnalytics>();
    app.Harness().LoadScene("Loading");
    app.Harness().Frames(3);
    EXPECT_FALSE(services.IsCollecting());
    EXPECT_FALSE(LoggedCollectionStart(services));
    // Exactly one line: the failure is reported once, and the rest of the start adds no errors.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Game services"), std::string::npos) << errors.lines[0];
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Menu");
    app.Resolve<IAdapterAnalyticsService>()->SendMergeBottle();
    // Without collection, events are still written to the log, as its last record shows.
    EXPECT_EQ(services.File().ReadAll().back().value("event", ""), "Merge_bottles");
}

}  // namespace
}  // namespace nk
