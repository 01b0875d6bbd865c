// The language a new player gets: chosen from the device on the first start of the real binary,
// kept on later starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class StartupLanguage : public ::testing::Test {
protected:
    StartupLanguage() : dir(MakeTempFolder("nk-language")), data(dir / "data"), script(dir / "save.txt") {
        std::ofstream(script) << "save\n";
    }
    ~StartupLanguage() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static std::string Binary() {
        if (const char* bin = std::getenv("NIGHTKEEP_BIN"); bin && *bin) return bin;
        return std::string(NK_BINARY_DIR) + "/nightkeep";
    }

    // A headless offline start that prints the save, on a device whose only locale variable is
    // LANG; returns the exit status and keeps what was printed.
    int Start(const std::string& lang) {
        std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES -u NK_DEVICE_LANGUAGE LANG='" + lang +
            "' '" + Binary() + "' --headless --offline --data-dir '" + data.string() + "' --script '" +
            script.string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
        output.clear();
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        std::array<char, 512> buffer{};
        while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
        int status = pclose(pipe);
        errors = ReadText(dir / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool Printed(const std::string& part) const { return output.find(part) != std::string::npos; }
    std::string Log() const { return ReadText(data / "nightkeep.log"); }

    fs::path dir, data, script;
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
    const std::string firstSave = ReadText(data / "userData.dat");
    ASSERT_FALSE(firstSave.empty());

    ASSERT_EQ(Start("de_DE.UTF-8"), 0) << errors;
    EXPECT_TRUE(Printed("\"LangId\":30,")) << output;
    EXPECT_NE(Log().find(", language Русский, save loaded"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("language English chosen"), std::string::npos) << Log();
    EXPECT_EQ(ReadText(data / "userData.dat"), firstSave) << "nothing to save on a later start";
}

}  // namespace
}  // namespace nk
