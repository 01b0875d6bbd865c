// The first night's tutorial through the real binary on a fresh data folder, as a first start plays
// it: `nightkeep --headless --tutorial --seed 4 --script FILE --record FILE --answer decline`.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/BinaryRun.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kRepair = "RootUI/LayerRootUI_2/RepairDoorButton";
const std::string kTileA = "House/Room_4/Tiles/Tile_5";
const std::string kTileB = "House/Room_4/Tiles/Tile_3";
const std::string kWindow = "RootUI/LayerRootUI_3/WindowCreateBuilding";
const std::string kButtons = kWindow + "/PanelTabCreateBuilding/ButtonCreateBuilding_";
const std::string kClose = kWindow + "/Panel/ButtonClose";

// A press held for a few frames and released on the spot: how a finger taps the house.
std::string TapWorld(const std::string& path) {
    return "drag " + path + " " + path + "\nwait 0.4\n";
}

class TutorialBinary : public ::testing::Test {
protected:
    TutorialBinary() : dir(MakeTempFolder("nk-tutorial")) {}
    ~TutorialBinary() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    int Play(const std::string& script) { return run.Run("--headless --tutorial --seed 4 --answer decline", script); }
    std::string Output() const { return run.Output() + run.Errors(); }
    std::vector<Json> Mine(const std::string& event) const {
        std::vector<Json> out;
        for (const auto& e : run.Events(event))
            if (e["mine"] == true) out.push_back(e);
        return out;
    }

    fs::path dir;
    BinaryRun run{dir};
};

TEST_F(TutorialBinary, TheFirstNightWalksItsSixStepsPausesOnceForTheLateOneAndBuildsOnlyTurrets) {
    // The repair button comes once the survivalist lies down (about 4 s); tapped in time.
    std::string script = "wait 5\ntap " + kRepair + "\n";
    // Tile A is left past its 4 s: the hand shows and the night stands still for 2 s of frames.
    script += "wait 5\nexpect " + kRepair + "/TextRepair Repair\n";
    script += "tree RootUI/TutorialHand\nwait 1\n" + TapWorld(kTileA);
    // Step 2: the other kinds' buttons do nothing; the turret is bought once its 100 coins are in.
    script += "tap " + kButtons + "SolarBattery\ntap " + kButtons + "UncleanRepairStation\nwait 15\n";
    script += "tap " + kButtons + "Turret\nwait 0.4\n";
    // Steps 3 and 4: tile B and a second turret.
    script += TapWorld(kTileB) + "wait 22\ntap " + kButtons + "Turret\nwait 0.4\n";
    // Step 5: the built turret opens its upgrade window. A flying gift may lie over it then (they
    // cross the screen at random), so a second tap follows; an open window takes it harmlessly.
    script += TapWorld(kTileA + "/Turret") + "wait 1\n" + TapWorld(kTileA + "/Turret") + "tree RootUI/LayerRootUI_3\n";
    ASSERT_EQ(Play(script), 0) << Output();
    const std::string out = run.Output();
    EXPECT_NE(out.find("Hand (RectTransform, Image)"), std::string::npos) << out;
    EXPECT_NE(out.find("WindowUpgradeBuilding"), std::string::npos) << out;

    const auto started = run.Events("tutorial_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["steps"], 6);
    const auto steps = run.Events("tutorial_step");
    ASSERT_EQ(steps.size(), 6u) << Output();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(steps[i]["step"], i);
        EXPECT_EQ(steps[i]["hand"], i == 1) << "only tile A was late: step " << i;
        EXPECT_EQ(steps[i].contains("sent"), i == 1) << "a step event goes out for the late step only: " << i;
    }
    EXPECT_EQ(steps[1]["sent"], 2) << "step events count from 1";
    const auto hands = run.Events("tutorial_hand");
    ASSERT_EQ(hands.size(), 1u);
    EXPECT_EQ(hands[0]["step"], 1);
    // Shown 4 s after step 0 ended; the night stood still until the tap two seconds of frames later.
    EXPECT_EQ(hands[0]["t"].get<int>() - steps[0]["t"].get<int>(), 4100);
    EXPECT_EQ(steps[1]["t"], hands[0]["t"]);
    const auto ended = run.Events("tutorial_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["completed"], true);
    EXPECT_EQ(ended[0]["t"], steps[5]["t"]);
    EXPECT_LT(started[0]["t"].get<int>(), steps[0]["t"].get<int>());

    const auto made = Mine("building_made");
    ASSERT_EQ(made.size(), 2u) << "the solar battery and the repair station were refused";
    for (const auto& building : made) {
        EXPECT_EQ(building["kind"], "Turret");
        EXPECT_EQ(building["room"], 4);
    }
    EXPECT_EQ(made[0]["tile"], 4);  // Tile_5
    EXPECT_EQ(made[1]["tile"], 2);  // Tile_3
    EXPECT_LT(made[0]["t"].get<int>(), steps[2]["t"].get<int>() + 1);
}

TEST_F(TutorialBinary, ATutorialNightEndedBeforeItsLastStepLeavesTheNextNightFullyTappable) {
    // Steps 0 to 4 in time (a closed window ends its button's step); step 5's turret never comes,
    // so the tutorial is still running when the bosses kill the survivalist and the night is lost.
    std::string script = "wait 5\ntap " + kRepair + "\nwait 1\n" + TapWorld(kTileA) + "tap " + kClose + "\nwait 0.5\n";
    script += TapWorld(kTileB) + "tap " + kClose + "\nwait 150\nscene\n";
    // The next night: the test bench's night, the player on bed 1 with coins to spend.
    const std::string bench = "RootUI/LayerRootUI_3/PanelExperimental/";
    script += "tap RootUI/ButtonTestNight\nwait 1\ntap " + bench + "ButtonStartSurvivalist\nwait 1\n";
    script += "tap " + bench + "ButtonPlayerOn1Bed\nwait 3\ntap " + bench + "ButtonIncrementCoins\nwait 0.2\n";
    // A kind the tutorial's gate would refuse.
    script += TapWorld("House/Room_1/Tiles/Tile_1") + "tap " + kButtons + "SolarBattery\nwait 0.4\n";
    ASSERT_EQ(Play(script), 0) << Output();
    EXPECT_NE(run.Output().find("Menu"), std::string::npos) << run.Output();

    const auto steps = run.Events("tutorial_step");
    ASSERT_EQ(steps.size(), 5u);
    const auto night = run.First("night_ended");
    ASSERT_TRUE(night);
    EXPECT_EQ((*night)["night"], 1);
    EXPECT_EQ((*night)["win"], false);
    const auto ended = run.Events("tutorial_ended");
    ASSERT_EQ(ended.size(), 1u) << "the tutorial ends with its night's scene";
    EXPECT_EQ(ended[0]["completed"], false);
    EXPECT_GE(ended[0]["t"].get<int>(), (*night)["t"].get<int>());

    const auto made = Mine("building_made");
    ASSERT_EQ(made.size(), 1u) << Output();
    EXPECT_EQ(made[0]["kind"], "SolarBattery");
    EXPECT_EQ(made[0]["room"], 1);
}

TEST_F(TutorialBinary, TheTutorialGoesWithNoOtherNight) {
    for (const std::string other : {"--night 2", "--boss-night"}) {
        EXPECT_NE(run.Run("--headless --seconds 1 --tutorial " + other), 0) << other;
        EXPECT_NE(run.Errors().find("--tutorial plays night 1 by itself"), std::string::npos) << run.Errors();
    }
}

}  // namespace
}  // namespace nk
