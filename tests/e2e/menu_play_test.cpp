// The menu through the real binary as a player taps it: play, a night, the lobby's ready button,
// and the night starts. `nightkeep --headless --seed S --script FILE --record FILE`.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/BinaryRun.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;

const std::string kNights = "RootUI/SelectLevelPanel/Panel/ParentButtonsSelectLevel/";
const std::string kReady = "RootUI/MathingWindow/Panel/ButtonReady";

class MenuPlay : public ::testing::Test {
protected:
    MenuPlay() : dir(MakeTempFolder("nk-menu")) {}
    ~MenuPlay() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Output() const { return run.Output() + run.Errors(); }

    fs::path dir;
    BinaryRun run{dir};
};

TEST_F(MenuPlay, APlayerTapsPlayPicksANightAndTheNightStarts) {
    std::string script = "wait 2\nexpect RootUI/ButtonPlay/Label Play\ntap RootUI/ButtonPlay\nwait 0.5\n";
    // a new player has reached night 1 only: night 2's tile does nothing
    script += "tap " + kNights + "ButtonSelectLevel_2\nwait 0.5\n";
    script += "tap " + kNights + "ButtonSelectLevel_1\nwait 0.5\n";
    // the lobby's button sleeps for its first seconds
    script += "tap " + kReady + "\nwait 0.5\nexpect " + kReady + "/Label Ready\n";
    script += "wait 2.5\ntap " + kReady + "\nwait 2\nscene\n";
    ASSERT_EQ(run.Run("--headless --seed 3", script), 0) << Output();

    const auto started = run.Events("night_started");
    ASSERT_EQ(started.size(), 1u) << Output();
    EXPECT_EQ(started[0]["night"], 1);
    EXPECT_EQ(started[0]["scene"], "Level_1");
    EXPECT_EQ(started[0]["side"], "survivalist");
    EXPECT_NE(run.Output().find("Level_1"), std::string::npos) << run.Output();
}

}  // namespace
}  // namespace nk
