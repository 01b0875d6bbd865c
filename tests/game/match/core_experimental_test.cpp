/*
 * Plays the experimental scene through its own buttons and dropdowns and checks what the core then
 * holds. The fixture boots the game, opens the bench from the title screen and leaves it idle, so
 * a test first picks a character, then taps the button of a side, then lets game time run. Bosses
 * come ten seconds into a night, which is why the tests advance to just before or just after that
 * moment.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Core.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Dropdown.h"
#include "game/match/AgentBossesFactory.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/ExperimentalScene.h"
#include "game/match/GameCoreService.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "support/GameApp.h"

namespace nk {
namespace {

// The test bench as a player meets it: the title screen's button, then the bench's own buttons.
class Bench : public ::testing::Test {
protected:
    Bench() {
        app.Harness().LoadScene("Menu");
        app.Harness().Advance(1);
        EXPECT_EQ(Tap("Test night"), ScriptDriver::kOk);
        app.Harness().Frames(2);
    }
    // Runs one tap command in a fresh driver. A failed tap is reported here with the caption and
    // the driver's error text, so callers may ignore the returned status.
    int Tap(const std::string& caption) {
        std::ostringstream out, err;
        ScriptDriver driver(app.GetEngine(), out, err);
        int status = driver.RunText("tap-text " + caption + "\n");
        if (status != ScriptDriver::kOk) ADD_FAILURE() << caption << ": " << err.str();
        return status;
    }
    GameCoreService& Core() { return *app.GetContainer().Resolve<GameCoreService>(); }
    MediatorExperimental& Mediator() { return *GameObject::FindObjectOfType<MediatorExperimental>(); }

    GameApp app;
};

TEST_F(Bench, TheTitleScreensButtonOpensTheBenchWithNoNightRunning) {
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "ExperimentalScene");
    EXPECT_FALSE(Core().IsNightRunning()) << "the bench starts nothing by itself";
    EXPECT_TRUE(GameObject::FindObjectsOfType<Survivalist>().empty());
}

TEST_F(Bench, ASurvivalistNightWithTheChosenCharacterAndAnAgentInEveryOtherRoom) {
    // The character is picked by its position in the dropdown, so reordering the options changes
    // who is expected here.
    app.Harness().Find("RootUI/LayerRootUI_3/PanelExperimental/DropdownSurvivalist").GetComponent<Dropdown>()->SetValue(2);
    EXPECT_EQ(Mediator().MineSurvivalistType(), SurvivalistType::Jay);
    Tap("Survivalist");
    Survivalist* mine = Core().GetMineSurvivalist();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetSurvivalistType(), SurvivalistType::Jay);
    EXPECT_FLOAT_EQ(mine->CountCoins.Value(), 200) << "the debug start gives 200 coins";
    const auto survivalists = Core().CurrentSurvivalists();
    EXPECT_EQ(survivalists.size(), Core().Rooms().size()) << "the player and one agent in all rooms but one";
    // Starts at 1 because the player's survivalist is first in the list.
    for (size_t i = 1; i < survivalists.size(); ++i) EXPECT_EQ(survivalists[i]->GetSurvivalistType(), SurvivalistType::Draco);
    Tap("+200 coins");
    Tap("+200 energy");
    EXPECT_FLOAT_EQ(mine->CountCoins.Value(), 400);
    EXPECT_FLOAT_EQ(mine->CountEnergy.Value(), 200);

    Tap("On bed 1");
    app.Harness().Advance(0.5);
    Bed* bed = Core().GetBedByNumber(1);
    // Half a second in, the player must still be on the way; at 0.5 + 0.6 = 1.1 s it must have
    // arrived. The pair of checks tells a walk of about a second from an instant jump.
    EXPECT_GT((mine->transform().Position().XY() - bed->transform().Position().XY()).Length(), 0.5f);
    app.Harness().Advance(0.6);
    EXPECT_LT((mine->transform().Position().XY() - bed->transform().Position().XY()).Length(), 0.6f)
        << "a second later the player stands on bed 1";

    app.Harness().Advance(10);
    ASSERT_NE(Core().GetBossFactory(), nullptr);
    EXPECT_EQ(Core().GetBossFactory()->CurrentBosses().size(), 6u) << "the six playable bosses at 10 s";
}

TEST_F(Bench, ABossNightPutsTheChosenBossInAfterTenSecondsWithOneNoki) {
    app.Harness().Find("RootUI/LayerRootUI_3/PanelExperimental/DropdownBoss").GetComponent<Dropdown>()->SetValue(4);
    Tap("Boss");
    EXPECT_EQ(Core().CurrentSurvivalists().size(), Core().Rooms().size()) << "a Draco in every room";
    app.Harness().Advance(9.9);
    EXPECT_EQ(Core().GetMineBoss(), nullptr);
    // 9.9 + 0.2 = 10.1 s, so the two checks close in on the arrival at ten seconds from both
    // sides.
    app.Harness().Advance(0.2);
    ASSERT_NE(Core().GetMineBoss(), nullptr);
    EXPECT_EQ(Core().GetMineBoss()->GetTypeBoss(), TypeBoss::Freddie);
    EXPECT_EQ(GameObject::FindObjectsOfType<Boss>().size(), 2u) << "the player's boss and one Noki";
}

TEST_F(Bench, ReloadStopsTheNightAndBuildsTheBenchAgain) {
    Tap("Survivalist");
    ASSERT_TRUE(Core().IsNightRunning());
    // A Ref turns false once its object is destroyed, so it can be tested after the reload, where
    // a raw pointer would dangle.
    Ref<Survivalist> mine(Core().GetMineSurvivalist());
    Tap("Reload");
    app.Harness().Frames(2);
    EXPECT_FALSE(Core().IsNightRunning());
    EXPECT_FALSE(mine);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "ExperimentalScene");
    EXPECT_NE(app.Harness().TryFind("RootUI/LayerRootUI_3/PanelExperimental"), nullptr);
}

TEST_F(Bench, QuitAsksTheFrontEndToClose) {
    int asked = 0;
    AppQuit::Set([&] { ++asked; });
    Tap("Quit");
    // The handler captures the local counter by reference, so it must be taken out before the test
    // returns.
    AppQuit::Set(nullptr);
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace nk
