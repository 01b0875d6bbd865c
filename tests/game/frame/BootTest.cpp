/*
 * Checks what a start of the game reports about itself: the first log line, where the save came
 * from, the save document given to the driver, and whether every attempt to save failed. A test
 * creates the harness, puts files into its data folder, boots, and then reads the log or asks the
 * game. That order matters, because the save is read during the boot. The launch options and the
 * data folder are shared by the whole process, so each test has to set up its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/driver/DriverHooks.h"
#include "engine/driver/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "game/data/ITranslateService.h"
#include "game/data/LoadSaveService.h"
#include "game/data/SaveFileFormat.h"
#include "game/data/UserDataJson.h"
#include "game/frame/Boot.h"
#include "game/save/SaveTestSupport.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;

// Boots the real game headless and offline on the harness, with the launch options of a run.
class Boot : public ::testing::Test {
protected:
    // Starts from default options, so nothing set by an earlier test stays on; the destructor puts
    // the defaults back.
    Boot() {
        auto& launch = LaunchOptions::Current();
        launch = LaunchOptions{};
        launch.headless = true;
        launch.offline = true;
        launch.seed = 7;
    }
    ~Boot() override { LaunchOptions::Current() = LaunchOptions{}; }

    // Goes through the game's own serializer and file wrapper, so the result is a file the loader
    // accepts.
    void WriteSave(const UserData& data) {
        test::WriteBytes(test::SavePath(), SaveFileFormat::Wrap(UserDataJson::Serialize(data)));
    }
};

TEST_F(Boot, TheFirstLineNamesVersionFolderSeedLanguageAndTheSave) {
    GameHarness game(7);
    // Must exist before the boot, or the first line would be missed.
    LogCapture log;
    BootGame(game.GetEngine());
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().second,
              Str("nightkeep ", kGameVersion, " started: data folder ", game.DataDir().string(),
                  ", seed 7, language not chosen yet, save new"));
    // The start-up scene chooses the language after the line is written; the next line names it.
    ASSERT_GE(log.Lines().size(), 2u);
    // rfind with position 0 matches only at the very start of the line.
    EXPECT_EQ(log.Lines()[1].second.rfind("language ", 0), 0u) << log.Lines()[1].second;
    // Built again from the present state, the line now names a language, while the logged one
    // keeps what was true at the time.
    EXPECT_EQ(StartLine(game.GetEngine()).find("not chosen yet"), std::string::npos);
    game.Frames(3);
    EXPECT_FALSE(log.Contains("loadedScene"));
}

TEST_F(Boot, TheStartLineSaysWhereTheSaveCameFrom) {
    UserData russian;
    russian.LangId = static_cast<int>(SystemLanguage::Russian);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* part;
    };
    const Case cases[] = {
        {"nothing there", [] {}, ", language not chosen yet, save new"},
        {"a good save", [&] { WriteSave(russian); }, ", language Русский, save loaded"},
        {"a bad save and its backup",
         [&] {
             // The good file is copied to the backup before junk overwrites the original; in the
             // other order the backup would be junk too.
             WriteSave(russian);
             test::WriteBytes(test::SavePath(".bak"), test::ReadBytes(test::SavePath()));
             test::WriteBytes(test::SavePath(), "junk");
         },
         ", save recovered from the backup"},
        {"a bad save alone", [] { test::WriteBytes(test::SavePath(), "junk"); },
         ", save recovered as the defaults"},
    };
    for (const auto& c : cases) {
        GameHarness game(7);
        // Runs after the harness has set up the data folder and before the boot reads it.
        c.arrange();
        LogCapture log;
        BootGame(game.GetEngine());
        // as the run logged it, before the start-up scene chose a language
        auto started = [](const auto& l) { return l.second.find(" started: ") != std::string::npos; };
        // Found by its text rather than its place, so lines logged earlier do not matter.
        auto logged = std::find_if(log.Lines().begin(), log.Lines().end(), started);
        ASSERT_NE(logged, log.Lines().end()) << c.name;
        EXPECT_NE(logged->second.find(c.part), std::string::npos) << c.name << ": " << logged->second;
    }
}

TEST_F(Boot, TheDriversSaveTellsMissingFromUnreadable) {
    GameHarness game(7);
    BootGame(game.GetEngine());
    const auto& hook = DriverHooks::GetSaveDocument();
    ASSERT_TRUE(hook);
    std::string error;
    auto document = hook(error);
    ASSERT_TRUE(document) << error;
    // the first start's save, written again once its welcome window is up
    EXPECT_EQ(document->rfind("{\"ShownPrivacy\":true,", 0), 0u);

    fs::remove(test::SavePath());
    error.clear();
    // An empty result with an empty error means that there is no save; a save that exists but
    // cannot be read gives a message instead.
    EXPECT_FALSE(hook(error));
    EXPECT_EQ(error, "");  // no save yet

    test::WriteBytes(test::SavePath(), "not a save");
    EXPECT_FALSE(hook(error));
    EXPECT_NE(error.find("the save file " + test::SavePath().string() + " could not be read"),
              std::string::npos)
        << error;

    const fs::path notAFolder = game.DataDir() / "file";
    test::WriteBytes(notAFolder, "x");
    // A path to a plain file stands in for the folder. This is a third case, told apart from a
    // missing save by its own message.
    Platform::SetDataDir(notAFolder);
    error.clear();
    EXPECT_FALSE(hook(error));
    EXPECT_EQ(error, "there is no save: the data folder " + notAFolder.string() + " is a file, not a folder");
}

TEST_F(Boot, SavesAllFailedOnlyWhenNoneWasWritten) {
    {
        // The inner scope ends the first game before the second harness is created.
        GameHarness game(7);
        BootGame(game.GetEngine());
        EXPECT_FALSE(SavesAllFailed(game.GetEngine()));
    }
    GameHarness game(7);
    const fs::path notAFolder = game.DataDir() / "file";
    test::WriteBytes(notAFolder, "x");
    // Set before the boot, so no save of this run can be written; set later, the start-up save
    // would already have succeeded.
    Platform::SetDataDir(notAFolder);
    BootGame(game.GetEngine());
    auto failure = SavesAllFailed(game.GetEngine());
    ASSERT_TRUE(failure);
    // The failure has to carry the cause, not merely the fact that nothing was saved.
    EXPECT_NE(failure->find(notAFolder.string() + " is a file, not a folder"), std::string::npos) << *failure;
}

}  // namespace
}  // namespace nk
