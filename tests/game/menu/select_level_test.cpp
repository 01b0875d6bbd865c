/*
 * Follows the player from the list of nights into the lobby and on to the level scene. The
 * fixture's helpers raise the player's level, open the list and collect the tiles or the lobby's
 * icons, and the tests then tap a tile and check the result as time moves on. The collected
 * pointers belong to the loaded scene, so each new visit to the menu has to collect them again.
 * The lobby's timing is tested by stopping just short of a limit and then stepping just past it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/IStatsService.h"
#include "game/economy/OfferViewWrapper.h"
#include "game/match/IPreGameCoreService.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/menu/IconMatching.h"
#include "game/menu/MatchingWindow.h"
#include "game/menu/SelectLevelButton.h"
#include "game/ui/IUIFactoryService.h"
#include "tests/game/menu/menu_support.h"

namespace nk {
namespace {

using menu_test::MenuGame;

class SelectLevel : public ::testing::Test, public MenuGame {
protected:
    // Can only raise the level: a target at or below the current one changes nothing, so a test
    // with several levels has to go upwards.
    void ReachLevel(int level) {
        while (stats->CurrentLevelUser() < level) stats->IncCurrentLevel();
    }
    // Gives an empty list when the panel is not open. Otherwise the tiles come in order of nights,
    // so night n is at index n - 1.
    std::vector<SelectLevelButton*> Tiles() {
        GameObject* panel = Opened("SelectLevelPanel");
        if (!panel) return {};
        return panel->GetComponentsInChildren<SelectLevelButton>();
    }
    // The night list as the player opens it from the menu.
    std::vector<SelectLevelButton*> OpenNights() {
        OpenMenu();
        // nights played may have brought a timed offer, whose window the menu opens first
        for (auto* offer : GameObject::FindObjectsOfType<OfferViewWrapper>()) offer->WindowClose();
        Advance(0.5);
        Tap("RootUI/ButtonPlay");
        Advance(0.3);
        return Tiles();
    }
    // Like Tiles, gives an empty list when the lobby is not open. The player's own icon is among
    // the results, so tests about opponents have to skip it.
    std::vector<IconMatching*> Icons() {
        GameObject* lobby = Opened("MathingWindow");
        if (!lobby) return {};
        return lobby->GetComponentsInChildren<IconMatching>();
    }
};

TEST_F(SelectLevel, NightsUpToThePlayersLevelAreOpenAndTheRestLocked) {
    // The levels rise because ReachLevel cannot go back. At 5, nights 1 to 5 are open and 6 to 15
    // locked; at 15 and 20 none is locked, so a level beyond the last night must do no harm.
    for (int level : {1, 5, 15, 20}) {
        SCOPED_TRACE(level);
        ReachLevel(level);
        auto tiles = OpenNights();
        ASSERT_EQ(tiles.size(), 15u);
        for (auto* tile : tiles) {
            const bool open = tile->NumberLevel() <= level;
            EXPECT_EQ(tile->IsLocked(), !open) << tile->NumberLevel();
            EXPECT_EQ(tile->LockIcon()->ActiveSelf(), !open) << tile->NumberLevel();
        }
    }
}

TEST_F(SelectLevel, ALockedNightIgnoresTapsAnOpenOneStoresItAndOpensTheLobby) {
    ReachLevel(3);
    auto tiles = OpenNights();
    ASSERT_EQ(tiles.size(), 15u);
    auto pre = app->Resolve<IPreGameCoreService>();
    const int before = pre->LevelGameUserData()->GetNumberLevel();
    ClockedGame::Tap(tiles[3]->gameObject());  // night 4
    Advance(0.3);
    EXPECT_EQ(Opened("MathingWindow"), nullptr);
    EXPECT_EQ(pre->LevelGameUserData()->GetNumberLevel(), before);
    // This goes past the button and calls the handler itself, so it holds only if the handler
    // checks the lock too.
    tiles[3]->OnClickUnlockButton();
    EXPECT_EQ(Opened("MathingWindow"), nullptr) << "not even called directly";

    ClockedGame::Tap(tiles[2]->gameObject());  // night 3
    Advance(0.3);
    EXPECT_EQ(pre->LevelGameUserData()->GetNumberLevel(), 3);
    EXPECT_NE(Opened("MathingWindow"), nullptr);
}

TEST_F(SelectLevel, EachTileShowsItsNightCrowdMemonAndBackground) {
    auto tiles = OpenNights();
    ASSERT_EQ(tiles.size(), 15u);
    auto memons = app->Resolve<IMemonsFactoryService>();
    struct Case {
        int night;
        const char* title;
        const char* players;
        const char* panel;
    };
    // The crowd shrinks by 15403 a night: night 4 has 330275 - 3 * 15403 = 284066. Three nights
    // share a background, (night - 1) / 3 + 1 in whole numbers, so night 13 gets 12 / 3 + 1 = 5.
    const Case cases[] = {
        {1, "Night 1", "330275 players", "substrateLevel_1"}, {3, "Night 3", "299469 players", "substrateLevel_1"},
        {4, "Night 4", "284066 players", "substrateLevel_2"}, {13, "Night 13", "145439 players", "substrateLevel_5"},
        {15, "Night 15", "114633 players", "substrateLevel_5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.night);
        SelectLevelButton& tile = *tiles[c.night - 1];
        EXPECT_EQ(tile.NumberLevel(), c.night);
        EXPECT_EQ(tile.NumberLevelText()->PlainText(), c.title);
        EXPECT_EQ(tile.CountPlayerText()->PlainText(), c.players) << "the number is green markup, not text";
        EXPECT_EQ(tile.PanelImage()->Sprite(), c.panel);
        EXPECT_EQ(tile.MemonImage()->Sprite(), memons->GetMemonImageByNumber(c.night, 1));
    }
}

TEST_F(SelectLevel, TheReadyButtonWakesAfterThreeSecondsAndLoadsTheNight) {
    struct Case {
        int night;
        const char* scene;
    };
    // There are fewer level scenes than nights: night 2 has the scene of its own number, while
    // night 12 is played on Level_8.
    for (const Case& c : {Case{2, "Level_2"}, Case{12, "Level_8"}}) {
        SCOPED_TRACE(c.night);
        ReachLevel(c.night);
        auto tiles = OpenNights();
        ASSERT_EQ(tiles.size(), 15u);
        ClockedGame::Tap(tiles[c.night - 1]->gameObject());
        // Just short of the three seconds. The early tap must do nothing, and the few frames and
        // 0.3 seconds that follow carry the lobby past the limit.
        Advance(2.8);
        const std::string ready = "RootUI/MathingWindow/Panel/ButtonReady";
        EXPECT_FALSE(Find(ready).GetComponent<Button>()->IsInteractable());
        Tap(ready);
        Frames(3);
        EXPECT_EQ(Scene(), "Menu") << "too early";
        Advance(0.3);
        EXPECT_TRUE(Find(ready).GetComponent<Button>()->IsInteractable());
        Tap(ready);
        Frames(3);
        EXPECT_EQ(Scene(), c.scene);
    }
}

TEST_F(SelectLevel, OnTheBossSidePlayGoesStraightToTheLobbyAndItsNight) {
    stats->SetCurrentBoss(TypeBoss::Mara);
    OpenMenu();
    Tap("RootUI/ButtonPlay");
    // One wait serves two checks: it gives a wrongly opened night list time to show, and it passes
    // the three seconds after which the ready button works.
    Advance(3.1);
    EXPECT_EQ(Opened("SelectLevelPanel"), nullptr);
    bool own = false;
    // The flag starts false and only the player's own icon can set it, so a lobby without such an
    // icon fails as well.
    for (auto* icon : Icons())
        if (icon->IsSelf()) own = icon->IsBoss() && icon->GetTypeBoss() == TypeBoss::Mara;
    EXPECT_TRUE(own) << "the player's own boss leads the lobby";
    Tap("RootUI/MathingWindow/Panel/ButtonReady");
    Frames(3);
    EXPECT_EQ(Scene(), "Level_8") << "the boss side plays night 15 on the last level scene";
}

TEST_F(SelectLevel, TheLobbyRevealsThePlayerAtOnceAndOpponentsWithinOneToThreeSeconds) {
    stats->SetUserName("Kate");
    ReachLevel(5);
    auto tiles = OpenNights();
    ASSERT_EQ(tiles.size(), 15u);
    ClockedGame::Tap(tiles[4]->gameObject());
    // A single frame builds the icons while hardly any time passes, so the player must be shown
    // from the start and not after a delay.
    Frames(1);
    auto icons = Icons();
    ASSERT_GT(icons.size(), 2u);
    int own = 0;
    for (auto* icon : icons) {
        if (icon->IsSelf()) {
            ++own;
            EXPECT_FALSE(icon->IsBoss());
            EXPECT_TRUE(icon->IsRevealed());
            EXPECT_EQ(icon->TextName()->PlainText(), "Kate");
            EXPECT_TRUE(icon->Glow()->ActiveSelf());
            EXPECT_FALSE(icon->SignQuestion()->ActiveSelf());
        } else {
            EXPECT_FALSE(icon->IsRevealed());
            EXPECT_TRUE(icon->SignQuestion()->ActiveSelf());
            EXPECT_FALSE(icon->ImageIcon()->gameObject().ActiveSelf());
            EXPECT_FALSE(icon->Glow()->ActiveSelf());
            EXPECT_GE(icon->RevealDelay(), 1.0f);
            EXPECT_LE(icon->RevealDelay(), 3.0f);
        }
    }
    EXPECT_EQ(own, 1);
    // Still under the shortest delay of one second, so no opponent may be visible yet.
    Advance(0.9);
    for (auto* icon : icons)
        if (!icon->IsSelf()) {
            EXPECT_FALSE(icon->IsRevealed()) << "no opponent before 1 s";
        }
    // 0.9 + 2.2 = 3.1 seconds in all, past the longest delay of three, so every icon must be
    // revealed whatever delay it drew.
    Advance(2.2);
    for (auto* icon : icons) {
        EXPECT_TRUE(icon->IsRevealed());
        EXPECT_FALSE(icon->SignQuestion()->ActiveSelf());
        EXPECT_TRUE(icon->ImageIcon()->gameObject().ActiveSelf());
        EXPECT_FALSE(icon->ImageIcon()->Sprite().empty());
        if (!icon->IsSelf()) {
            EXPECT_FALSE(icon->TextName()->PlainText().empty());
        }
    }
}

TEST_F(SelectLevel, TheLobbyIconsAreTheGeneratedOpponentsOfTheNight) {
    ReachLevel(6);
    auto tiles = OpenNights();
    ClockedGame::Tap(tiles[5]->gameObject());
    Frames(1);
    auto record = app->Resolve<IPreGameCoreService>()->LevelGameUserData();
    // Multisets ignore the order of the icons but keep repeats: two opponents of one type must
    // appear twice on both sides, which a plain set would miss.
    std::multiset<int> bosses, survivalists;
    for (auto* icon : Icons()) {
        if (icon->IsSelf()) continue;
        if (icon->IsBoss())
            bosses.insert(static_cast<int>(icon->GetTypeBoss()));
        else
            survivalists.insert(static_cast<int>(icon->GetSurvivalistType()));
    }
    std::multiset<int> expectedBosses, expectedSurvivalists;
    for (auto type : record->LastGeneratedBosses) expectedBosses.insert(static_cast<int>(type));
    for (auto type : record->LastGeneratedSurvivalists) expectedSurvivalists.insert(static_cast<int>(type));
    EXPECT_EQ(bosses, expectedBosses) << "the night plays against whom the lobby showed";
    EXPECT_EQ(survivalists, expectedSurvivalists);
}

TEST_F(SelectLevel, ALobbyClosedBeforeItsTimersRunLeavesNothingBehind) {
    OpenNights();
    // Opens the lobby through the factory, without choosing a night, since only its timers matter
    // here.
    app->Resolve<IUIFactoryService>()->ShowMatchingWindow();
    Frames(1);
    GameObject* lobby = Opened("MathingWindow");
    ASSERT_NE(lobby, nullptr);
    const int errors = Log::ComponentErrorCount();
    Destroy(lobby);
    // The lobby went after one frame, before any reveal or the ready button was due. Four seconds
    // run past all of those moments, so a timer that still reached for a destroyed object would
    // show up as a component error.
    Advance(4);
    EXPECT_EQ(Log::ComponentErrorCount(), errors);
    EXPECT_EQ(Scene(), "Menu");
}

}  // namespace
}  // namespace nk
