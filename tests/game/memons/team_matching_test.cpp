/*
 * Checks the window shown while an opponent is sought: the player's name appears at once, the
 * opponent's after a delay counted in real time. One test runs the window directly with chosen
 * names and a chosen delay; the other starts a combat game and destroys the window early, to show
 * that the game still reaches the arena.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/memons/MatchingCombatWindow.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/WindowBase.h"
#include "tests/game/memons/team_support.h"

namespace nk {
namespace {

// The second base supplies the running app and the stats and combat services used below.
class TeamMatching : public ::testing::Test, public team_test::TeamWindowGame {
protected:
    TeamCombatMatchingWindow& Create() {
        return *app.Resolve<IUIFactoryService>()->CreateElementUI<TeamCombatMatchingWindow>(
            TeamCombatMatchingWindow::TemplatePath);
    }
    static std::string TextOf(const Ref<nk::Text>& text) { return text ? text->GetText() : "<none>"; }
    // A missing object counts as inactive, so the check on ButtonClose passes whether the button
    // is hidden or absent.
    static bool Active(const Ref<GameObject>& object) { return object && object->ActiveInHierarchy(); }
};

TEST_F(TeamMatching, TheOwnNameComesAtOnceAndTheOpponentsAfterItsDelayOfRealTime) {
    TeamCombatMatchingWindow& window = Create();
    window.Run("Vera", "StakeOut", 1.5f);
    EXPECT_EQ(TextOf(window._myNameText), "Vera");
    EXPECT_EQ(TextOf(window._enemyNameText), "");
    EXPECT_TRUE(Active(window._loadingIcon));
    EXPECT_FALSE(Active(window._panelEnemyName));
    ASSERT_NE(window.GetWindowBase(), nullptr);
    EXPECT_TRUE(window.GetWindowBase()->gameObject().ActiveInHierarchy());
    // Paused, the game's time stands still; the window's does not.
    app.GetEngine().SetTimeScale(0);
    // Just short of the 1.5 s delay; the 0.2 s below brings the total to 1.6 and past it.
    app.Harness().Advance(1.4);
    EXPECT_EQ(TextOf(window._enemyNameText), "");
    EXPECT_TRUE(Active(window._loadingIcon));
    app.Harness().Advance(0.2);
    app.GetEngine().SetTimeScale(1);
    EXPECT_EQ(TextOf(window._enemyNameText), "StakeOut");
    EXPECT_EQ(window.ShownEnemyName(), "StakeOut");
    EXPECT_TRUE(Active(window._panelEnemyName));
    EXPECT_FALSE(Active(window._loadingIcon));
    // The code never closes it, nor can the player.
    app.Harness().Advance(10);
    EXPECT_NE(GameObject::FindObjectOfType<TeamCombatMatchingWindow>(), nullptr);
    EXPECT_FALSE(Active(Ref<GameObject>(app.Harness().TryFind("RootUI/MatchingCombatWindow/Panel/ButtonClose"))));
}

TEST_F(TeamMatching, AStartShowsThePlayersNameAndAWindowGoneBeforeItsDelayIsLeftAlone) {
    stats->SetUserName("Vera");
    OwnCount(5);
    combat->StartCombatGame();
    auto* window = GameObject::FindObjectOfType<TeamCombatMatchingWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window->_myNameText), "Vera");
    EXPECT_FALSE(Active(window->_panelEnemyName));

    // Removed at once: its delayed name reaches nothing, and the arena still comes.
    const int componentErrors = Log::ComponentErrorCount();
    Destroy(&window->gameObject());
    app.Harness().Advance(4.5);
    EXPECT_EQ(Log::ComponentErrorCount(), componentErrors);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "MemonCombatScene");
}

}  // namespace
}  // namespace nk
