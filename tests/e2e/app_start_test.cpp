// What a new player meets when starting the program: option errors, the log, the data folder,
// the first screenshot. Each test runs the real binary.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/BinaryRun.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;

// A final line break adds no empty line at the end.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Steps on by one character, so overlapping matches count: "aa" is found twice in "aaa".
int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Gives each test its own temporary folder and a run set up as a first start. Launches within one
// test share the data folder, so a later one meets the save and log of an earlier one.
class AppStart : public ::testing::Test {
protected:
    AppStart() : dir(MakeTempFolder("nk-start")), run(dir), data(run.Data()) {
        run.WithoutRecord();
        run.AsFirstStart();
    }
    ~AppStart() override {
        // The read-only test takes write permission away, which would stop the removal, so it is
        // given back first. The error codes keep a failure, such as a data folder that was never
        // made, from throwing out of the destructor.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::permissions(data, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    // Runs nightkeep on the data folder (prefix: words put before it, such as another user);
    // returns the exit status and keeps stdout and stderr.
    int Launch(const std::string& arguments, const std::string& prefix = "") {
        // Replaces the output and errors of the launch before, so checks on them must come before
        // the next launch.
        const int status = run.Run(arguments, "", prefix);
        output = run.Output();
        errors = run.Errors();
        return status;
    }

    // The order of these three matters: members are built as declared, run needs dir, and data is
    // asked from run.
    fs::path dir;
    BinaryRun run;
    fs::path data;
    std::string output, errors;
};

TEST_F(AppStart, ANumberOptionThatIsWrongSaysWhatItTakes) {
    // Pairs the arguments with a part of the expected message. The cases sit just outside the
    // limits (0 and 9 for levels 1 to 8, or one more than the largest 64-bit seed), are no number
    // at all, or are odd numbers: "nan" and "inf" must get the range message, not the one for
    // text.
    const std::pair<const char*, const char*> cases[] = {
        {"--level 0", "--level must be a whole number from 1 to 8, not \"0\""},
        {"--level 9", "--level must be a whole number from 1 to 8, not \"9\""},
        {"--level 2.5", "--level must be a whole number from 1 to 8, not \"2.5\""},
        {"--level abc", "--level: not a number (\"abc\"); it must be a whole number from 1 to 8"},
        {"--headless --seed abc", "--seed: not a number (\"abc\"); it must be a whole number from 0 to "},
        {"--headless --seed=-1", "--seed must be a whole number from 0 to 18446744073709551615, not \"-1\""},
        {"--headless --seed 18446744073709551616",
         "--seed must be a whole number from 0 to 18446744073709551615"},
        {"--headless --seconds soon",
         "--seconds: not a number (\"soon\"); it must be a number of seconds from 0"},
        {"--headless --seconds 1e9", "--seconds must be a number of seconds from 0 to 604800, not \"1e9\""},
        {"--headless --seconds nan", "--seconds must be a number of seconds from 0 to 604800, not \"nan\""},
        {"--headless --seconds=-1", "--seconds must be a number of seconds from 0 to 604800, not \"-1\""},
        {"--screenshot x.png --after inf",
         "--after must be a number of seconds from 0 to 604800, not \"inf\""},
        {"--headless --seconds 1 --network-time 0", "--network-time must be a whole number of Unix seconds"},
        {"--headless --seconds 1 --network-time 9223372036854775807",
         "--network-time must be a whole number of Unix seconds from 1577836800 to 4133980799"},
        {"--headless --seconds 1 --network-time 18446744073709551615000", "(2020-01-01 to 2100-12-31 UTC)"},
        {"--headless --seconds 1 --network-time soon", "--network-time: not a number (\"soon\")"},
    };
    for (const auto& [arguments, message] : cases) {
        // Expectations rather than assertions, so one wrong case does not hide those after it; the
        // arguments are printed to tell them apart.
        EXPECT_EQ(Launch(arguments), 2) << arguments;
        EXPECT_NE(errors.find(message), std::string::npos) << arguments << " said: " << errors;
        // The right message is not enough: these two fragments must be absent from the error
        // output as well.
        EXPECT_EQ(errors.find("Value "), std::string::npos) << arguments << " said: " << errors;
        EXPECT_EQ(errors.find("1797693"), std::string::npos) << arguments << " said: " << errors;
    }
    // Checked once after the loop, which is enough because all the cases use the same folder.
    EXPECT_FALSE(fs::exists(data / "userData.dat")) << "a bad option starts nothing";
}

// The limits themselves are allowed. These are the two numbers that the range message in the test
// above names, so a change of range must reach both tests.
TEST_F(AppStart, TheNetworkTimeRunsAtBothEndsOfItsRange) {
    for (const char* time : {"1577836800", "4133980799"}) {
        EXPECT_EQ(Launch(std::string("--headless --seconds 1 --network-time ") + time), 0)
            << time << ": " << errors;
    }
}

TEST_F(AppStart, TheFirstLogLineSaysWhatThisRunIs) {
    // An assertion, because without a finished run there is no log worth reading.
    ASSERT_EQ(Launch("--headless --offline --seed 7 --seconds 1"), 0) << errors;
    auto log = Lines(ReadTextFile(data / "nightkeep.log"));
    ASSERT_FALSE(log.empty());
    // The whole line is compared, so a change to its wording, order or version must be made here
    // too. The folder is fresh, hence a new save and no language yet.
    EXPECT_EQ(log.front(), "[info] nightkeep 0.1.0 started: data folder " + data.string() +
                               ", seed 7, language not chosen yet, save new");
    EXPECT_EQ(ReadTextFile(data / "nightkeep.log").find("loadedScene"), std::string::npos);

    // A seed drawn from the clock is named, so that the run can be repeated; the language is the
    // one the first start chose.
    ASSERT_EQ(Launch("--headless --offline --seconds 1"), 0) << errors;
    // Reads the log again after the second launch, which used the same folder and gave no seed.
    log = Lines(ReadTextFile(data / "nightkeep.log"));
    // Skips the first line, which belongs to the first run; the second run's start line must
    // therefore come later in the same log.
    auto start =
        std::find_if(log.begin() + 1, log.end(), [](const auto& l) { return l.find("started:") != l.npos; });
    ASSERT_NE(start, log.end());
    // The seed is not known beforehand, so a pattern takes any digits. The closing $ makes "save
    // loaded" the end of the line, which shows that the first run left a save.
    EXPECT_TRUE(
        std::regex_search(*start, std::regex(", seed [0-9]+, language (English|Русский), save loaded$")))
        << *start;
}

TEST_F(AppStart, ADataFolderThatIsAFileFailsAHeadlessRunNamingItOnce) {
    // Puts a plain file where the data folder should be, before the program starts.
    std::ofstream(data) << "not a folder";
    // Both ways to run headless, for a time and from a script, must fail alike with status 4.
    for (const char* arguments : {"--headless --seconds 2", "--headless --script /dev/null"}) {
        EXPECT_EQ(Launch(arguments), 4) << arguments << ": " << errors;
        const std::string named = "the data folder " + data.string() + " is a file, not a folder";
        // The reason appears twice in the output, but only one of the two lines may carry the
        // error tag: the closing "nightkeep:" line repeats it without one.
        EXPECT_EQ(CountOf(errors, "[error]"), 1) << errors;
        EXPECT_NE(errors.find("[error] Save failed: " + named), std::string::npos) << errors;
        EXPECT_NE(errors.find("nightkeep: no save could be written. Save failed: " + named),
                  std::string::npos)
            << errors;
        // The file must not be taken for a damaged save; the run is to report a new one.
        EXPECT_EQ(errors.find("unreadable"), std::string::npos) << errors;
        EXPECT_NE(errors.find("save new"), std::string::npos) << errors;
    }
    // Neither launch may overwrite or replace what was in the way.
    EXPECT_EQ(ReadTextFile(data), "not a folder");
}

TEST_F(AppStart, AReadOnlyDataFolderFailsAHeadlessRunNamingItOnce) {
    // Permissions do not hold back root: the run is made as another user then.
    std::string prefix;
    // Skips rather than fails when root has no tool to change user, since root could write to the
    // folder anyway and the test would prove nothing.
    if (::geteuid() == 0) {
        if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv to run as another user";
        // The group and the extra groups are dropped along with the user, so none of root's group
        // rights remain.
        prefix = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    fs::create_directory(data);
    // Execute permission on the parent lets the other user pass through to the data folder without
    // being able to list or change the parent.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Nobody gets write permission, not even the owner, so the test also works when it runs as an
    // ordinary user who owns the folder.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The prefix is empty for an ordinary user, and the program then runs as the one who runs the
    // test.
    EXPECT_EQ(Launch("--headless --offline --seconds 2", prefix), 4) << errors;
    EXPECT_EQ(CountOf(errors, "[error]"), 1) << errors;
    EXPECT_NE(errors.find("[error] Save failed: the data folder " + data.string() + " is read-only"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("nightkeep: no save could be written."), std::string::npos) << errors;
}

// The number of colours in a PNG; a blank frame has one.
size_t Colours(const fs::path& file) {
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file has, which the step of 4 below
    // relies on; channels receives the file's own count.
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    // A missing or unreadable picture counts as 0 colours, so it fails the checks for more than
    // 10.
    if (!pixels) return 0;
    std::set<uint32_t> colours;
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* p = pixels + static_cast<size_t>(i) * 4;
        // Packs the four bytes into one number so that equal pixels fall together in the set: 255,
        // 0, 0, 255 becomes 0xFF0000FF.
        colours.insert(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
    }
    stbi_image_free(pixels);
    return colours.size();
}

TEST_F(AppStart, AScreenshotWithoutAfterShowsTheFirstScreen) {
    // The three launches share one data folder and their order matters: only the first one is a
    // first start.
    const fs::path first = dir / "first.png", startUp = dir / "start-up.png";
    // a first start's first screen is the welcome window over the loading one
    ASSERT_EQ(Launch("--screenshot '" + first.string() + "'"), 0) << errors;
    // More than 10 colours rules out a blank or nearly plain frame without tying the test to exact
    // pixels.
    EXPECT_GT(Colours(first), 10u);
    EXPECT_EQ(errors.find("no screen came after the loading one"), std::string::npos) << errors;
    EXPECT_NE(output.find("wrote " + first.string()), std::string::npos) << output;
    // a later start's: the start-up frame is the loading screen, the first screen the menu
    const fs::path menu = dir / "menu.png";
    // A time of 0 takes the frame at start-up, which the other two pictures are compared with.
    ASSERT_EQ(Launch("--screenshot '" + startUp.string() + "' --after 0"), 0) << errors;
    EXPECT_GT(Colours(startUp), 10u) << "the start-up frame shows the loading screen";
    ASSERT_EQ(Launch("--screenshot '" + menu.string() + "'"), 0) << errors;
    // Compares the files byte by byte. Both first screens must differ from the start-up frame;
    // they are not compared with each other.
    EXPECT_NE(ReadTextFile(menu), ReadTextFile(startUp));
    EXPECT_NE(ReadTextFile(first), ReadTextFile(startUp));
}

}  // namespace
}  // namespace nk
