// The panel shown while a night waits for its balance tables: it follows the download and reads
// as the player sees it. NK_KEEP_SHOTS=DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/SystemLanguage.h"
#include "game/data/UserData.h"
#include "game/online/ICloudBalanceService.h"
#include "game/online/LoadingBalancePanel.h"
#include "game/ui/IUIFactoryService.h"
#include "remote_tables_support.h"
#include "support/GameApp.h"
#include "support/KeepShot.h"

namespace nk {
namespace {

// Screen state is shared by the whole process, so it is reset before and after each test; a size
// left behind by one test would otherwise shape the next one's pictures.
class RemoteTablesPanel : public ::testing::Test {
protected:
    RemoteTablesPanel() { Screen::Reset(); }
    ~RemoteTablesPanel() override { Screen::Reset(); }

    void Shot(const std::string& name) {
        auto file = KeepShot(app.GetEngine(), app.Harness().DataDir(), name);
        // An image file of 1000 bytes or less is taken as a failed picture; the content itself is
        // not compared.
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }
    std::string Label(const std::string& path) {
        return app.Harness().Find(path).GetComponent<Text>()->GetText();
    }

    // Declaration order matters here: the document setting and the server must both exist before
    // the game is built with them. Destruction runs in reverse, so the game goes first, while both
    // still stand.
    RemoteTables remote;
    std::shared_ptr<SheetServer> server = std::make_shared<SheetServer>();
    GameApp app{EntryPointGame::Options{server}};
};

TEST_F(RemoteTablesPanel, ItFollowsTheDownloadTableByTableAndEndsFull) {
    server->AnswerBuiltIn();
    server->Hold(TypeBalance::OtherBalance);  // the fifth of six
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Russian}) {
        SCOPED_TRACE(static_cast<int>(language));
        app.Resolve<ILoadSaveService>()->UserData().LangId = static_cast<int>(language);
        app.Harness().LoadScene("Menu");
        app.Harness().Frames(2);
        // The panel is created anew in each pass, after the language is set and the scene loaded,
        // so its labels belong to that pass.
        GameObject* panel = app.Resolve<IUIFactoryService>()->CreateLoadingBalancePanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->GetComponent<LoadingBalancePanel>(), nullptr);
        bool done = false;
        app.Resolve<ICloudBalanceService>()->LoadData([&] { done = true; });
        app.Harness().Frames(5);
        EXPECT_FALSE(done);
        const std::string root = "RootUI/" + panel->Name();
        // Four of six tables are in: 4 / 6 = 0.666, which is cut to 66 and not rounded to 67. The
        // bar shows the same cut value, 0.66.
        EXPECT_EQ(Label(root + "/Panel/TextProgress"), "66/100");
        EXPECT_FLOAT_EQ(
            app.Harness().Find(root + "/Panel/ProgressBar/ProgressFill").GetComponent<Image>()->FillAmount(),
            0.66f);
        // The title differs by language, so only its presence is checked.
        EXPECT_FALSE(Label(root + "/Panel/TextTitle").empty());
        Shot(language == SystemLanguage::English ? "analytics-balance-panel.png"
                                                 : "analytics-balance-panel-ru.png");

        server->Release(TypeBalance::OtherBalance);
        app.Harness().Frames(3);
        EXPECT_TRUE(done);
        EXPECT_EQ(Label(root + "/Panel/TextProgress"), "100/100");
        // Release removed the hold, so it is set again; without it the second language would load
        // straight to 100 and the check at 66 would fail.
        server->Hold(TypeBalance::OtherBalance);
    }
}

}  // namespace
}  // namespace nk
