/*
 * Brings the real game to a few points of the memon flow and keeps a picture at each one. The
 * first test taps from the team window into the matching window, while the second builds its own
 * GameApp, collects memons through the factory service and starts a night. The checks cover only
 * the state reached and a file of more than 1000 bytes, so judging the look is left to a person.
 * Screen is reset around both tests because its state is static.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Screen.h"
#include "engine/world/Camera.h"
#include "game/data/IStatsService.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/GameCoreService.h"
#include "game/match/NightLaunch.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/memons/MemonInLevel.h"
#include "game/memons/MatchingCombatWindow.h"
#include "tests/game/memons/team_support.h"
#include "support/KeepShot.h"

namespace nk {
namespace {

// Headless pictures of the team and matching windows; NK_KEEP_SHOTS=DIR keeps them for a look.
class TeamScreenshot : public ::testing::Test, public team_test::TeamWindowGame {
protected:
    // The TeamWindowGame base is built first, so the app and its scene already exist when this
    // runs.
    TeamScreenshot() { Screen::Reset(); }
    ~TeamScreenshot() override { Screen::Reset(); }

    std::filesystem::path Shot(const std::string& name) {
        return KeepShot(app.GetEngine(), app.Harness().DataDir(), name);
    }
};

TEST_F(TeamScreenshot, TheTeamWindowWithMembersChosenAndTheMatchingWindowRender) {
    SetCompletedNights(6);
    stats->SetUserName("Vera");
    const auto owned = Own({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120},
                           {1, 1, 2, 1, 2, 1, 1, 2, 1, 1, 2, 1});
    SelectTeamCombatWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // These are memons 3, 5, 8, 1 and 11. Five is the smallest team that may start a fight, and
    // six completed nights allow seven.
    for (int i : {2, 4, 7, 0, 10}) TapCard(*window, owned[i]);
    ASSERT_EQ(window->TeamCards().size(), 5u);
    app.Harness().Advance(0.3);
    auto team = Shot("team-window.png");

    Tap(window->_buttonStartCombat->gameObject());
    app.Harness().Advance(0.3);
    auto matching = Shot("team-matching.png");
    // The opponent found, a second before the arena loads.
    Ref<TeamCombatMatchingWindow> shown(GameObject::FindObjectOfType<TeamCombatMatchingWindow>());
    ASSERT_TRUE(shown);
    // Waits at most 40 x 0.1 = 4 seconds for a name. The Ref is tested on each step because it
    // turns false if the window is destroyed meanwhile.
    for (int step = 0; step < 40 && shown && shown->ShownEnemyName().empty(); ++step) app.Harness().Advance(0.1);
    ASSERT_TRUE(shown);
    app.Harness().Advance(0.3);
    auto found = Shot("team-matching-found.png");
    for (const auto& file : {team, matching, found}) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }
}

// The night's memons, with the camera over their room (it follows the player otherwise).
TEST(TeamNightScreenshot, TheMemonsOfANightRender) {
    Screen::Reset();
    GameApp app({}, 5);
    app.GetEngine().Local<NightRecord>().OpenInMemory();
    app.Harness().LoadScene("Menu");
    app.Harness().Advance(1);
    auto memons = app.Resolve<IMemonsFactoryService>();
    for (int tier : {1, 2, 1, 2, 1, 1}) {
        MemonData memon;
        // Numbers carry on from what is already owned, so the count is read again for each memon.
        memon.Number = static_cast<int>(memons->GetHasMemoms().size()) + 1;
        memon.NumberTier = tier;
        memons->CollectMemon(memon);
    }
    app.Resolve<IStatsService>()->IncCountNights();
    NightLaunch::StartSurvivalistNight(app.GetEngine(), 3);
    app.Harness().Frames(2);
    if (Room* room = MemonInLevel::RoomForNight(app.Resolve<GameCoreService>()->Rooms()))
        memons->CreateMemomsInLevel(*room);
    app.Harness().Advance(2.0);  // faded in
    auto pickups = GameObject::FindObjectsOfType<MemonInLevel>();
    // Six memons were collected above, yet five are expected to lie in the room.
    ASSERT_EQ(pickups.size(), 5u);
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vector3 at = pickups[0]->transform().Position();
    // Only x and y move; the camera keeps its own z, and with it its distance from the scene.
    camera->transform().SetPosition(Vector3{at.x, at.y, camera->transform().Position().z});
    auto file = KeepShot(app.GetEngine(), app.Harness().DataDir(), "team-night.png");
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    Screen::Reset();
}

}  // namespace
}  // namespace nk
