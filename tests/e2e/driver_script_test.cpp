/*
 * Tests the script language that drives the game, first through ScriptDriver inside the test
 * process and then through the nightkeep binary. In process, a script goes in as text and comes
 * back as a status and two streams: out holds what the script printed, err what went wrong. The
 * tests then look at the scene to tell whether a refused or merely checked script touched it.
 * Through the binary the outcomes are read from the exit status, the captured output and the files
 * left in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Core.h"
#include "engine/core/Screen.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Text.h"
#include "support/BinaryRun.h"
#include "support/GameHarness.h"
#include "support/UITestScene.h"

namespace nk {
namespace {

// Reads Ready in a fresh scene and Changed once the change button is clicked, so it shows whether
// a tap took effect.
const std::string kStatus = "RootUI/LayerRootUI_1/Panel/LabelStatus";

// The driver run in-process on the UI test scene.
class DriverScript : public ::testing::Test {
protected:
    // Screen is static and outlives a test, so it is reset before anything is loaded. The scene is
    // registered before it is loaded by name, and one frame passes before the first script.
    DriverScript() {
        Screen::Reset();
        RegisterUITestScene();
        game.LoadScene("UITestScene");
        game.Frames(1);
    }

    // Both streams are emptied first, so after a second call in one test they hold only that
    // call's text. The game is not reset: what one script changes in the scene, the next one
    // finds.
    int Run(const std::string& script) {
        out.str("");
        err.str("");
        ScriptDriver driver(game.GetEngine(), out, err);
        return driver.RunText(script);
    }

    GameHarness game;
    std::ostringstream out, err;
};

TEST_F(DriverScript, TapTextThenExpectSeesTheChangedLabel) {
    EXPECT_EQ(Run("# the button changes the label\n"
                  "expect " + kStatus + " Ready\n"
                  "tap-text Change\n"
                  "expect " + kStatus + " Changed\n"
                  "print RootUI/LayerRootUI_1/Panel/FillCaption\n"),
              ScriptDriver::kOk)
        << err.str();
    EXPECT_EQ(out.str(), "50 %\n");
}

TEST_F(DriverScript, FailedExpectExitsOneWithBothTexts) {
    EXPECT_EQ(Run("wait 0.1\nexpect " + kStatus + " \"Not this\"\ntap-text Change\n"), ScriptDriver::kExpectFailed);
    EXPECT_NE(err.str().find("line 2"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("\"Not this\""), std::string::npos);
    EXPECT_NE(err.str().find("\"Ready\""), std::string::npos);
    EXPECT_EQ(game.Find(kStatus).GetComponent<Text>()->GetText(), "Ready");  // stopped there
}

TEST_F(DriverScript, BadLineExitsTwoNamingItsNumberBeforeAnythingRuns) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap-text Change\nwait\n", "line 2: wait needs 1 argument"},
        {"tap-text Change\n\nfly away\n", "line 3: unknown command \"fly\""},
        {"wait soon\n", "line 1: wait: SECONDS is not a number"},
        {"frames 2.5\n", "line 1: frames: N must be a whole number"},
        {"wait 1e9\n", "line 1: wait: SECONDS must be between 0 and 86400"},
        {"tap \"RootUI/Panel\n", "line 1: a quote is not closed"},
        {"scene now\n", "line 1: scene takes at most 0 arguments"},
        {"expect RootUI\n", "line 1: expect needs a text"},
    };
    for (auto [script, message] : cases) {
        EXPECT_EQ(Run(script), ScriptDriver::kBadLine) << script;
        EXPECT_NE(err.str().find(message), std::string::npos) << script << " gave: " << err.str();
    }
    EXPECT_EQ(game.Find(kStatus).GetComponent<Text>()->GetText(), "Ready");
}

// Words are read whole: a NUL, or a number out of range, is as bad as any other bad line.
TEST_F(DriverScript, NulBytesAndNumbersOutOfRangeAreBadLines) {
    using namespace std::string_literals;
    // The s suffix builds each string with its full length; a plain literal would end at the first
    // NUL and hide the bytes behind it. 1e300 is a valid double outside the range, while 1e999 is
    // too large for a double and counts as no number.
    const std::pair<std::string, const char*> cases[] = {
        {"tap-text Change\nwait 1\0junk\n"s, "line 2: the line holds a NUL byte"},
        {"wait 1\0\n"s, "line 1: the line holds a NUL byte"},
        {"expect "s + kStatus + " Ready\0Changed\n"s, "line 1: the line holds a NUL byte"},
        {"# a comment\0 wait 1\n"s, "line 1: the line holds a NUL byte"},
        {"tap-at 1e300 5\n"s, "line 1: tap-at: X and Y must be between -1000000 and 1000000"},
        {"wait 1e999\n"s, "line 1: wait: SECONDS is not a number"},
    };
    for (const auto& [script, message] : cases) {
        EXPECT_EQ(Run(script), ScriptDriver::kBadLine) << script;
        EXPECT_NE(err.str().find(message), std::string::npos) << script << " gave: " << err.str();
        // The check alone says the same.
        std::ostringstream checked;
        // Check needs no engine, yet it must give the same status and the same text, byte for
        // byte, as a real run.
        EXPECT_EQ(ScriptDriver::Check(script, checked), ScriptDriver::kBadLine) << script;
        EXPECT_EQ(checked.str(), err.str());
    }
    EXPECT_EQ(game.Find(kStatus).GetComponent<Text>()->GetText(), "Ready");  // nothing ran
}

TEST_F(DriverScript, CheckRunsNothing) {
    std::ostringstream checked;
    // The joystick line passes with 1e300, though tap-at refuses such a number.
    EXPECT_EQ(ScriptDriver::Check("tap-text Change\njoystick 1e300 -1e300 0.5\nquit\n", checked), ScriptDriver::kOk);
    EXPECT_EQ(checked.str(), "");
    game.Frames(2);
    EXPECT_EQ(game.Find(kStatus).GetComponent<Text>()->GetText(), "Ready");
}

// These lines are well formed and fail only when they are carried out, as the objects they name
// are not in the scene. The status is the same as for a line that cannot be parsed.
TEST_F(DriverScript, LineThatCannotBeCarriedOutExitsTwo) {
    EXPECT_EQ(Run("tap RootUI/Nowhere\n"), ScriptDriver::kBadLine);
    EXPECT_NE(err.str().find("line 1: tap: no object at \"RootUI/Nowhere\""), std::string::npos) << err.str();
    EXPECT_EQ(Run("frames 1\ntap-text \"No such button\"\n"), ScriptDriver::kBadLine);
    EXPECT_NE(err.str().find("line 2"), std::string::npos);
}

TEST_F(DriverScript, ComponentExceptionExitsThree) {
    EXPECT_EQ(Run("tap-text Throw\nexpect " + kStatus + " Ready\n"), ScriptDriver::kComponentError);
    EXPECT_NE(err.str().find("line 1"), std::string::npos) << err.str();
}

// type takes the rest of the line as its text, spaces included. The field keeps the first 12
// characters: Ann Marie the Third becomes Ann Marie th.
TEST_F(DriverScript, DropdownAndInputFieldTakeValuesFromTheScript) {
    EXPECT_EQ(Run("tap RootUI/LayerRootUI_1/Panel/Dropdown\n"
                  "tap-text Hard\n"
                  "expect RootUI/LayerRootUI_1/Panel/Dropdown Hard\n"
                  "type RootUI/LayerRootUI_1/Panel/InputName Ann Marie the Third\n"
                  "expect RootUI/LayerRootUI_1/Panel/InputName Ann Marie th\n"),
              ScriptDriver::kOk)
        << err.str();
}

TEST_F(DriverScript, TreeAndScenePrintWhatIsThere) {
    EXPECT_EQ(Run("scene\ntree RootUI/LayerRootUI_1/Panel/ButtonChange\n"), ScriptDriver::kOk) << err.str();
    EXPECT_EQ(out.str(),
              "UITestScene\n"
              "ButtonChange (RectTransform, Image, Button)\n"
              "  Text (RectTransform, Text) \"Change\"\n");
}

// A release counted as a click on ButtonChange would turn the label to Changed and fail the
// expect.
TEST_F(DriverScript, DragMovesFromOneObjectToAnother) {
    // The change button ignores drags: pressing on it and letting go over the other is no click.
    EXPECT_EQ(Run("drag RootUI/LayerRootUI_1/Panel/ButtonChange RootUI/LayerRootUI_1/Panel/ButtonThrow\n"
                  "expect " + kStatus + " Ready\n"),
              ScriptDriver::kOk)
        << err.str();
}

// The real program, run as a player would.
class DriverApp : public ::testing::Test {
protected:
    DriverApp() : dir(MakeTempFolder("nk-app")), run(dir) { run.WithoutRecord(); }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~DriverApp() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Runs nightkeep with the arguments; returns the exit status and keeps stdout.
    int Launch(const std::string& arguments, const std::string& script = "") {
        const int status = run.Run(arguments, script);
        output = run.Output();
        return status;
    }
    std::string Errors() const { return run.Errors(); }

    // Declared before run, which is built from it; members are initialised in this order.
    std::filesystem::path dir;
    BinaryRun run;
    std::string output;
};

TEST_F(DriverApp, ScriptWalksFromLoadingToMenu) {
    EXPECT_EQ(Launch("--headless --seed 7", "scene\nwait 1\nscene\n"), 0) << Errors();
    EXPECT_EQ(output, "Loading\nMenu\n");
}

TEST_F(DriverApp, BadScriptLineAndUnknownFlagExitTwo) {
    EXPECT_EQ(Launch("--headless", "wait 1\njump\n"), 2);
    EXPECT_NE(Errors().find("line 2: unknown command \"jump\""), std::string::npos) << Errors();
    EXPECT_EQ(Launch("--headless --no-such-flag"), 2);
    EXPECT_NE(Errors().find("Usage"), std::string::npos) << Errors();
    EXPECT_EQ(Launch("--headless"), 2);  // headless, but for how long?
}

TEST_F(DriverApp, HeadlessSecondsRunsAndNamesTheScenes) {
    EXPECT_EQ(Launch("--headless --seconds 1"), 0) << Errors();
    EXPECT_NE(output.find("scenes: Loading, Menu"), std::string::npos) << output;
    // One second of game time is 50 frames of 0.02 s.
    EXPECT_NE(output.find("(50 frames)"), std::string::npos) << output;
}

TEST_F(DriverApp, ScreenshotWithoutADisplayWritesAPng) {
    auto shot = dir / "shot.png";
    ASSERT_EQ(Launch("--screenshot '" + shot.string() + "' --after 1"), 0) << Errors();
    std::ifstream in(shot, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file starts with the byte 0x89 and then the letters PNG, so the comparison skips one
    // byte. The buffer starts as zeros, so an empty file fails here.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(DriverApp, FirstStartLeavesTheDefaultSaveAndTheDriverPrintsIt) {
    run.AsFirstStart();
    // the new player reads the welcome window and goes on to the menu
    EXPECT_EQ(Launch("--headless --offline", "wait 0.5\ntap RootUI/WelcomeWindow/Panel/ButtonContinue\nwait 1\n"),
              0)
        << Errors();
    ASSERT_TRUE(std::filesystem::exists(run.Data() / "userData.dat"));
    EXPECT_TRUE(std::filesystem::exists(run.Data() / "nightkeep.log"));
    // The second start runs in the same folder and prints the save the first one left.
    EXPECT_EQ(Launch("--headless --offline", "save\n"), 0) << Errors();
    // the defaults, but for the welcome window, saved as shown
    EXPECT_EQ(output.rfind("{\"ShownPrivacy\":true,", 0), 0u) << output;
    // the menu gives a new player a name of its own on the first visit
    EXPECT_EQ(output.find("\"UserName\":\"default\""), std::string::npos) << output;
    EXPECT_NE(output.find("\"UserName\":\"User"), std::string::npos) << output;
}

}  // namespace
}  // namespace nk
