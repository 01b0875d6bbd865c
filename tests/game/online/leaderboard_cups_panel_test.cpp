/*
 * Follows the cups from the stats to the menu panel, and from a tap on the panel to the
 * leaderboard. The window opens at once in its loading state, and its rows appear after the
 * database has answered.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/menu/CupsPanel.h"
#include "game/menu/LiederboardWindow.h"
#include "tests/game/online/social_support.h"

namespace nk {
namespace {

using social_test::SocialGame;

class LeaderboardCupsPanel : public ::testing::Test, public SocialGame {
protected:
    // Loads the UI root in the constructor, so it is there before a test creates the panel.
    LeaderboardCupsPanel() { LoadUIRoot(); }
};

TEST_F(LeaderboardCupsPanel, ShowsTheCupsAndATapOpensTheLeaderboardWithTheRows) {
    stats->IncCountCups(42);
    auto* panel = factory->CreateElementUI<CupsPanel>(CupsPanel::TemplatePath);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CountCupsText()->GetText(), "42");
    // The panel already exists here, so its text must follow the change by itself.
    stats->IncCountCups(1);
    EXPECT_EQ(panel->CountCupsText()->GetText(), "43");

    PutRow("rival", R"({"UserName":"Ann","Count":80})");
    Advance(0.1);
    Tap(panel->GetButton()->gameObject());
    auto* window = GameObject::FindObjectOfType<LiederboardWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsLoading());
    AwaitDatabase();
    ASSERT_EQ(window->Items().size(), 1u);
    EXPECT_EQ(window->Items()[0]->UserNameText()->GetText(), "Ann");
}

}  // namespace
}  // namespace nk
