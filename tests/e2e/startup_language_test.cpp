// The language a new player gets: chosen from the device on the first start of the real binary,
// kept on later starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/BinaryRun.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;

class StartupLanguage : public ::testing::Test {
protected:
    StartupLanguage() : dir(MakeTempFolder("nk-language")), run(dir), data(run.Data()) { run.WithoutRecord(); }
    ~StartupLanguage() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A headless offline start that prints the save, on a device whose only locale variable is
    // LANG; returns the exit status and keeps what was printed.
    int Start(const std::string& lang) {
        const int status = run.Run("--headless --offline", "save\n",
                                   "-u LC_ALL -u LC_MESSAGES -u NK_DEVICE_LANGUAGE LANG=" + BinaryRun::Quote(lang));
        output = run.Output();
        errors = run.Errors();
        return status;
    }
    bool Printed(const std::string& part) const { return output.find(part) != std::string::npos; }
    std::string Log() const { return run.Log(); }

    fs::path dir;
    BinaryRun run;
    fs::path data;
    std::string output, errors;
};

TEST_F(StartupLanguage, AFirstStartSavesTheDeviceLanguageIfTheGameHasIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "\"LangId\":30,"},  // Russian
        {"de_DE.UTF-8", "\"LangId\":10,"},  // no German texts: English
        {"C.UTF-8", "\"LangId\":10,"},
    };
    for (const auto& [lang, saved] : cases) {
        fs::remove_all(data);
        ASSERT_EQ(Start(lang), 0) << lang << ": " << errors;
        EXPECT_TRUE(Printed(saved)) << lang << ": " << output;
        EXPECT_EQ(errors.find("[error]"), std::string::npos) << lang << ": " << errors;
    }
}

TEST_F(StartupLanguage, ALaterStartKeepsTheSavedLanguage) {
    ASSERT_EQ(Start("ru_RU.UTF-8"), 0) << errors;
    ASSERT_TRUE(Printed("\"LangId\":30,")) << output;
    EXPECT_NE(Log().find("[info] language Русский chosen; the device's is RU"), std::string::npos) << Log();
    const std::string firstSave = ReadTextFile(data / "userData.dat");
    ASSERT_FALSE(firstSave.empty());

    ASSERT_EQ(Start("de_DE.UTF-8"), 0) << errors;
    EXPECT_TRUE(Printed("\"LangId\":30,")) << output;
    EXPECT_NE(Log().find(", language Русский, save loaded"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("language English chosen"), std::string::npos) << Log();
    EXPECT_EQ(ReadTextFile(data / "userData.dat"), firstSave) << "nothing to save on a later start";
}

}  // namespace
}  // namespace nk
