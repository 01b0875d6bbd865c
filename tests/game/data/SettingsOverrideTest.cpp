/*
 * Checks the order in which a numeric or text setting is resolved: an environment variable first,
 * then settings.json, then the default given by the caller. The fixture writes its own settings
 * file, points Platform at that folder and reloads Settings; each test then sets variables and
 * reads through Settings or GlobalTimeService. Variables and the assets folder belong to the whole
 * process, so they have to be put back after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "game/data/GlobalTimeService.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;

const char* const kHostVariable = "NK_TIME_ENDPOINT_HOST";
const char* const kTimeoutVariable = "NK_TIME_REQUEST_TIMEOUT_SECONDS";

// An assets folder of its own whose settings file holds the clock's two settings.
class SettingsOverride : public ::testing::Test {
protected:
    // The file must be on disk and the folder set before Reload, which reads the settings from
    // there.
    SettingsOverride() : _assets(MakeTempFolder("nk-settings")) {
        fs::create_directories(_assets / "data");
        std::ofstream(_assets / "data" / "settings.json")
            << R"({"timeEndpointHost": "https://file.example", "timeRequestTimeoutSeconds": 7, "wrongType": "x"})";
        Platform::SetAssetsDir(_assets);
        Settings::Reload();
    }
    ~SettingsOverride() override {
        unsetenv(kHostVariable);
        unsetenv(kTimeoutVariable);
        Platform::SetAssetsDir("");
        Settings::Reload();
        // The overload with an error code reports a failed removal without throwing, which matters
        // inside a destructor.
        std::error_code ec;
        fs::remove_all(_assets, ec);
    }

private:
    fs::path _assets;
};

TEST_F(SettingsOverride, NamesAreTheKeysInCapitalsWithUnderscores) {
    EXPECT_EQ(Settings::EnvironmentName(GlobalTimeService::kHostSetting), kHostVariable);
    EXPECT_EQ(Settings::EnvironmentName(GlobalTimeService::kTimeoutSetting), kTimeoutVariable);
}

TEST_F(SettingsOverride, AVariableReplacesTheFilesValue) {
    EXPECT_EQ(GlobalTimeService::EndpointUrl(), "https://file.example/timeUtc");
    EXPECT_EQ(Settings::GetNumber(GlobalTimeService::kTimeoutSetting, 10), 7);
    // No Reload follows, so a variable must take effect at the next read.
    setenv(kHostVariable, "http://127.0.0.1:9", 1);
    setenv(kTimeoutVariable, "2.5", 1);
    EXPECT_EQ(GlobalTimeService::EndpointUrl(), "http://127.0.0.1:9/timeUtc");
    EXPECT_EQ(Settings::GetNumber(GlobalTimeService::kTimeoutSetting, 10), 2.5);
    setenv(kTimeoutVariable, "", 1);  // set but empty counts as unset
    EXPECT_EQ(Settings::GetNumber(GlobalTimeService::kTimeoutSetting, 10), 7);
}

TEST_F(SettingsOverride, ANumberThatIsNotOneIsNamedOnceAndTheFilesValueKept) {
    // Several of these would pass a lenient parser: "10s" begins with a number, " 5" has a leading
    // blank, "0x10" is hexadecimal, and "1e999" overflows a double.
    for (const char* bad : {"abc", "10s", " 5", "0x10", "nan", "inf", "1e999", "+"}) {
        // Starts each round from freshly loaded settings, so the warning of the round before does
        // not affect the count.
        Settings::Reload();
        setenv(kTimeoutVariable, bad, 1);
        LogCapture log;
        EXPECT_EQ(Settings::GetNumber(GlobalTimeService::kTimeoutSetting, 10), 7) << bad;
        // The second read must give 7 again without adding a second warning.
        EXPECT_EQ(Settings::GetNumber(GlobalTimeService::kTimeoutSetting, 10), 7) << bad;
        // An ASSERT, because the next line takes the last log line and needs one to exist.
        ASSERT_EQ(log.Count(LogLevel::Warning), 1) << bad;
        const std::string& line = log.Lines().back().second;
        EXPECT_NE(line.find(kTimeoutVariable), std::string::npos) << line;
        EXPECT_NE(line.find(Str("\"", bad, "\"")), std::string::npos) << line;
        EXPECT_NE(line.find("the value 7 from settings.json is kept"), std::string::npos) << line;
    }
}

TEST_F(SettingsOverride, AFileValueOfTheWrongTypeFallsBackWithAWarning) {
    LogCapture log;
    EXPECT_EQ(Settings::GetNumber("wrongType", 3), 3);
    setenv("NK_WRONG_TYPE", "x", 1);
    // Both the variable and the file's value are unusable now, so the caller's 3 is what remains.
    EXPECT_EQ(Settings::GetNumber("wrongType", 3), 3);
    // Removed here because the fixture's destructor clears just the two clock variables.
    unsetenv("NK_WRONG_TYPE");
    EXPECT_TRUE(log.Contains("wrongType in settings.json is not a number"));
    EXPECT_TRUE(log.Contains("NK_WRONG_TYPE is not a number (\"x\"); the built-in value 3 is kept"));
}

}  // namespace
}  // namespace nk
