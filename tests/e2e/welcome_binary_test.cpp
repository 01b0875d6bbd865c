// The first start of the real binary: the welcome window waits for the player, later starts go
// straight to the menu, and an unattended night goes past it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/BinaryRun.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;

constexpr const char* kContinue = "RootUI/WelcomeWindow/Panel/ButtonContinue";

class WelcomeBinary : public ::testing::Test {
protected:
    WelcomeBinary() : dir(MakeTempFolder("nk-welcome")), run(dir) { run.AsFirstStart(); }
    ~WelcomeBinary() override {
        // The error_code overload reports a failed removal instead of throwing, and a throw out of
        // a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Declared before run, since members are built in this order and run is constructed from dir.
    fs::path dir;
    BinaryRun run;
};

TEST_F(WelcomeBinary, AFirstStartWaitsOnTheWelcomeWindowAndALaterOneDoesNot) {
    // The progress text already reads 100/100 while the scene is still Loading, so it is the
    // window that holds the start back and not unfinished loading. One frame after the tap the
    // menu is there.
    ASSERT_EQ(run.Run("--headless --offline --seed 2",
                      "wait 2\nscene\nexpect RootUI/LoadingBar/TextProgress 100/100\n"
                      "expect RootUI/WelcomeWindow/Panel/TextTitle Welcome!\n"
                      "tap " + std::string(kContinue) + "\nframes 1\nscene\n"),
              0)
        << run.Errors();
    // Compared whole: the two scene commands print a line each, while a tap or a passed expect
    // prints nothing.
    EXPECT_EQ(run.Output(), "Loading\nMenu\n");
    EXPECT_EQ(run.Save().value("ShownPrivacy", false), true);

    // Same data folder, so the save of the first run decides; without a tap the menu comes within
    // half a second.
    ASSERT_EQ(run.Run("--headless --offline --seed 2", "scene\nwait 0.5\nscene\n"), 0) << run.Errors();
    EXPECT_EQ(run.Output(), "Loading\nMenu\n") << "no window the second time";
}

TEST_F(WelcomeBinary, ReadMoreShowsThePrivacyPolicyOverTheWelcomeWindow) {
    ASSERT_EQ(run.Run("--headless --offline",
                      "wait 0.5\ntap RootUI/WelcomeWindow/Panel/ButtonReadMore\nwait 0.5\n"
                      "expect RootUI/UserDocumentationWindow/Panel/TextTitle Privacy Policy\n"
                      "tap RootUI/UserDocumentationWindow/Panel/ButtonRulesOfUse\nwait 0.5\n"
                      "expect RootUI/UserDocumentationWindow/Panel/TextTitle Terms of Use\n"
                      "tap RootUI/UserDocumentationWindow/Panel/ButtonOk\nwait 0.5\n"
                      "tap " + std::string(kContinue) + "\nframes 1\nscene\n"),
              0)
        << run.Errors();
    EXPECT_EQ(run.Output(), "Menu\n");
}

TEST_F(WelcomeBinary, AHeadlessRunWithNobodyToTapStaysOnTheLoadingScreen) {
    ASSERT_EQ(run.Run("--headless --offline --seconds 2"), 0) << run.Errors();
    // The newline right after Loading matters: a further scene in that list would break the match.
    EXPECT_NE(run.Output().find("scenes: Loading\n"), std::string::npos) << run.Output();
    // Nobody tapped Continue here, so the flag records that the window was shown, not that it was
    // answered.
    EXPECT_EQ(run.Save().value("ShownPrivacy", false), true) << "saved as shown";
}

TEST_F(WelcomeBinary, AnUnattendedNightGoesPastTheWelcomeWindow) {
    ASSERT_EQ(run.Run("--headless --offline --night 1 --seed 4 --answer decline --seconds 3"), 0) << run.Errors();
    auto started = run.First("night_started");
    ASSERT_TRUE(started) << run.Output();
    EXPECT_EQ((*started)["night"], 1);
    EXPECT_EQ(run.Save().value("ShownPrivacy", false), true);
}

}  // namespace
}  // namespace nk
