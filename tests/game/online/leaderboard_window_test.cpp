/*
 * Checks the leaderboard window from opening to its rows, or to its closing when the query fails.
 * ShowLiederboardWindow opens it in a loading state, and the database's answer then fills the list
 * or shuts the window. Rows must be in the database before the window opens, and tests step time
 * in between to see each state. One test closes the window first and lets the answer come too
 * late.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/data/SystemLanguage.h"
#include "game/menu/LiederboardWindow.h"
#include "game/ui/WindowBase.h"
#include "tests/game/online/social_support.h"
#include "support/KeepShot.h"

namespace nk {
namespace {

using social_test::SocialGame;

class LeaderboardWindow : public ::testing::Test, public SocialGame {
protected:
    LeaderboardWindow() {
        // The screen's settings are static and shared between tests, so they are reset here and
        // again in the destructor.
        Screen::Reset();
        save->UserData().LangId = static_cast<int>(SystemLanguage::English);
        LoadUIRoot();
    }
    ~LeaderboardWindow() override { Screen::Reset(); }

    LiederboardWindow* Open() {
        leaderboard->ShowLiederboardWindow();
        return GameObject::FindObjectOfType<LiederboardWindow>();
    }
    // Takes a pointer to the item's getter, so one helper can read the places, names or cups, in
    // list order.
    static std::vector<std::string> Column(LiederboardWindow& window, Text* (LiederboardItem::*text)() const) {
        std::vector<std::string> column;
        for (LiederboardItem* item : window.Items()) column.push_back((item->*text)()->GetText());
        return column;
    }
};

TEST_F(LeaderboardWindow, OpensLoadingThenListsTheRowsWithPlacesAndOutlinesThePlayersOwn) {
    SignIn();
    stats->SetUserName("Me");
    stats->IncCountCups(50);
    // The player's own row has to be written before the window asks for the list.
    AwaitDatabase();
    PutRow("rivalA", R"({"UserName":"Ann","Count":80})");
    PutRow("rivalB", R"({"UserName":"<b>Bold</b>","Count":20})");

    LiederboardWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsLoading());
    EXPECT_TRUE(window->Items().empty());
    AwaitDatabase();
    EXPECT_FALSE(window->IsLoading());
    // Places count from 1 in list order. The player's 50 cups fall between 80 and 20, so the
    // second row is the outlined one.
    EXPECT_EQ(Column(*window, &LiederboardItem::NumberPlaceText), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(*window, &LiederboardItem::UserNameText),
              (std::vector<std::string>{"Ann", "Me", "<b>Bold</b>"}));
    EXPECT_EQ(Column(*window, &LiederboardItem::CountCupsText), (std::vector<std::string>{"80", "50", "20"}));
    std::vector<bool> outlined;
    for (LiederboardItem* item : window->Items()) outlined.push_back(item->IsOutlined());
    EXPECT_EQ(outlined, (std::vector<bool>{false, true, false}));
    // another player's name is shown as typed, not read as markup
    EXPECT_FALSE(window->Items()[2]->UserNameText()->RichTextEnabled());
}

TEST_F(LeaderboardWindow, APlayerOutsideTheTopTwentySeesNoOutline) {
    // Counts run from 100 to 121, so the twenty listed rows end at 102 and the player's single cup
    // is far below them.
    for (int i = 0; i < 22; ++i) PutRow("p" + std::to_string(i), LiederUserData{"P", 100 + i}.ToJson());
    SignIn();
    stats->IncCountCups(1);
    AwaitDatabase();
    LiederboardWindow* window = Open();
    ASSERT_NE(window, nullptr);
    AwaitDatabase();
    ASSERT_EQ(window->Items().size(), 20u);
    for (LiederboardItem* item : window->Items()) EXPECT_FALSE(item->IsOutlined()) << item->Uid();
}

TEST_F(LeaderboardWindow, AFailedQueryClosesTheWindow) {
    cloudDatabase->SetResult(CloudSdkResult::Failed);
    // A Ref turns empty when its object is destroyed, so the closed window can be checked without
    // touching freed memory.
    Ref<LiederboardWindow> window(Open());
    ASSERT_TRUE(window);
    AwaitDatabase();
    Advance(0.5);
    EXPECT_FALSE(window);
}

TEST_F(LeaderboardWindow, AnAnswerAfterTheWindowClosedTouchesNothing) {
    PutRow("rivalA", R"({"UserName":"Ann","Count":80})");
    LogCapture log;
    // The counter is shared by the whole process, so the test compares it with its value at the
    // start, not with zero.
    const int componentErrors = Log::ComponentErrorCount();
    Ref<LiederboardWindow> window(Open());
    ASSERT_TRUE(window);
    window->Close();
    // The window must be gone before the test waits for the answer.
    Advance(0.4);
    ASSERT_FALSE(window);
    AwaitDatabase();
    Advance(0.2);
    EXPECT_EQ(GameObject::FindObjectOfType<LiederboardItem>(true), nullptr) << "rows were made for no window";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Log::ComponentErrorCount(), componentErrors);
}

TEST_F(LeaderboardWindow, Screenshot) {
    const char* names[] = {"Lumen", "Ghostly", "Mira", "Tobias", "Ksenia", "Owl", "Night Rider", "Pip"};
    // Counts fall from 640 to 150 in steps of 70. The player's 300 lands between 360 and 290, so
    // the outlined row is the sixth.
    for (int i = 0; i < 8; ++i) PutRow("p" + std::to_string(i), LiederUserData{names[i], 640 - i * 70}.ToJson());
    SignIn();
    stats->SetUserName("You");
    stats->IncCountCups(300);
    AwaitDatabase();
    Open();
    Advance(0.1);
    auto shot = [this](const std::string& name) {
        KeepShot(app->GetEngine(), app->Harness().DataDir(), name);
    };
    // Taken before the database has answered, so it shows the loading state; the second picture
    // shows the rows.
    shot("social-leaderboard-loading.png");
    AwaitDatabase();
    Advance(0.3);
    shot("social-leaderboard.png");
}

}  // namespace
}  // namespace nk
