// The remote balance tables as the game meets them at start: where each comes from, which answers
// are taken into play, and that a bad or missing answer never replaces a table in use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/data/GameLevelsData.h"
#include "game/data/IStaticDataService.h"
#include "game/economy/IDailyRewardsService.h"
#include "game/online/CloudBalanceService.h"
#include "game/online/ICloudBalanceService.h"
#include "remote_tables_support.h"
#include "support/GameApp.h"

namespace nk {
namespace {

// The built-in nights, but night 1 pays 55 rubies for a win instead of 5.
std::string RicherNights() {
    // The fifth field is the win reward. The table stays whole and valid, so a reward of 55 or 5
    // tells a test which table is being played.
    return WithLine(Resources::LoadText("tables/NightBalance.csv"), 1, "Night 1,70,0,2,55,1,bosses,1");
}

// Boots the game on the sheet server and runs the loading scene until the menu.
class RemoteTablesDownload : public ::testing::Test {
protected:
    // Gives up after 20 frames, so a loading scene that hangs fails the test instead of looping
    // for ever. A failed ASSERT leaves only this helper; the calling test goes on.
    void Start() {
        app.Harness().LoadScene("Loading");
        for (int i = 0; i < 20 && app.GetEngine().ActiveSceneName() != "Menu"; ++i) app.Harness().Frames(1);
        ASSERT_EQ(app.GetEngine().ActiveSceneName(), "Menu");
    }
    // Reading the reward also makes the game read its night table, and values once read stay.
    // Called before Start, it therefore fixes the built-in table for the rest of the run.
    int NightOneWinReward() {
        return app.Resolve<IStaticDataService>()->GameLevelsData()->GetLevelData(1).RewardWin;
    }

    // Declared before the app, so the document setting is in place when the services are built and
    // is taken back only after they are gone.
    RemoteTables remote;
    // Shared by the test and the app, so a test can change the answers and read the recorded
    // requests while the game runs.
    std::shared_ptr<SheetServer> server = std::make_shared<SheetServer>();
    GameApp app{EntryPointGame::Options{server}};
};

TEST(RemoteTablesOff, WithoutADocumentNothingIsAskedForAndTheBuiltInTablesArePlayed) {
    auto server = std::make_shared<SheetServer>();
    server->AnswerBuiltIn();
    // The server has a different table ready, so the 5 expected at the end shows that it was not
    // used.
    server->Answer(TypeBalance::NightBalance, RicherNights());
    GameApp app{EntryPointGame::Options{server}};
    auto service = app.Resolve<ICloudBalanceService>();
    EXPECT_FALSE(service->IsRemoteConfigured());
    bool done = false;
    service->LoadData([&] { done = true; });
    // No frame has run since the call, so without a document LoadData must call back before it
    // returns.
    EXPECT_TRUE(done) << "nothing to wait for";
    app.Harness().LoadScene("Loading");
    app.Harness().Frames(3);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Menu");
    EXPECT_TRUE(server->urls.empty());
    EXPECT_EQ(app.Resolve<IStaticDataService>()->GameLevelsData()->GetLevelData(1).RewardWin, 5);
}

TEST_F(RemoteTablesDownload, EachTableComesFromItsOwnSheetOfTheDocumentWithATimeLimit) {
    server->AnswerBuiltIn();
    Start();
    std::vector<std::string> expected;
    for (TypeBalance type :
         {TypeBalance::BuildingUpgradePrices, TypeBalance::ConditionsBuilding, TypeBalance::LevelsBoss,
          TypeBalance::BuildingUpgradeValue, TypeBalance::OtherBalance, TypeBalance::NightBalance})
        expected.push_back(std::string(RemoteTables::kDocument) + "/pub?gid=" + SheetId(type) +
                           "&single=true&output=csv");
    // Comparing whole lists also fixes the number and order of the requests: six, with no table
    // asked for twice and no A/B sheet among them.
    EXPECT_EQ(server->urls, expected);
    for (double timeout : server->timeouts) EXPECT_EQ(timeout, 10);
}

TEST_F(RemoteTablesDownload, ADownloadedNightTableIsTheOnePlayed) {
    server->AnswerBuiltIn();
    server->Answer(TypeBalance::NightBalance, RicherNights());
    Start();
    EXPECT_EQ(NightOneWinReward(), 55);
}

TEST_F(RemoteTablesDownload, TheDownloadedOtherBalanceReachesTheDailyRewards) {
    server->AnswerBuiltIn();
    const std::string other = Resources::LoadText("tables/OtherBalance.csv");
    server->Answer(TypeBalance::OtherBalance, WithLine(other, 49, "day 1,Rubies,99"));
    Start();
    // Columns count from zero: "day 1" is 0, "Rubies" is 1 and "99" is 2. The row number is the
    // one given to WithLine above.
    EXPECT_EQ(app.Resolve<IStaticDataService>()->GetDataOtherBalance(49, 2), "99");
    EXPECT_EQ(app.Resolve<IDailyRewardsService>()->GetDailyRewardData(1).Count, 99);
}

TEST_F(RemoteTablesDownload, LoadDataAfterATableWasReadStoresTheTextButChangesNoValue) {
    server->AnswerBuiltIn();
    server->Answer(TypeBalance::NightBalance, RicherNights());
    EXPECT_EQ(NightOneWinReward(), 5);  // the night table is read now, from the built-in text
    bool done = false;
    app.Resolve<ICloudBalanceService>()->LoadData([&] { done = true; });
    app.Harness().Frames(2);
    EXPECT_TRUE(done);
    // One request proves that the download ran, so the unchanged 5 below comes from the table
    // already read and not from an answer that failed to arrive.
    EXPECT_EQ(server->Requests(TypeBalance::NightBalance), 1);
    EXPECT_EQ(NightOneWinReward(), 5);
}

// Marks the transfer as a success whatever the body holds. A test that sends a bad body this way
// checks that the text itself is judged.
HttpResponse Ok(std::string body) {
    HttpResponse response;
    response.result = HttpResponse::Result::Success;
    response.status = 200;
    response.body = std::move(body);
    return response;
}
// Callers pass status 0 for a time-out or a refused connection, where no HTTP reply exists to take
// a status from.
HttpResponse Failed(HttpResponse::Result result, long status, std::string body, std::string error) {
    HttpResponse response;
    response.result = result;
    response.status = status;
    response.body = std::move(body);
    response.error = std::move(error);
    return response;
}

TEST(RemoteTablesRefused, AnAnswerThatIsNotAWholeTableLeavesTheBuiltInOneAndStillReports) {
    // The first four fail in transport; the other five arrive as 200 and must be refused for their
    // text. Those cut off, misnumbered or too large start from the 55-ruby table, so taking one
    // into play could show in the reward. The last adds 2 << 20 line feeds, about two million,
    // after intact rows, which leaves its size as the ground for refusal.
    const struct {
        const char* name;
        HttpResponse answer;
    } cases[] = {
        {"server error", Failed(HttpResponse::Result::HttpError, 500, "", "")},
        {"error page with a 404", Failed(HttpResponse::Result::HttpError, 404, "<html>gone</html>", "")},
        {"time-out", Failed(HttpResponse::Result::TimedOut, 0, "", "timed out after 10 s")},
        {"connection refused", Failed(HttpResponse::Result::NetworkError, 0, "", "connection refused")},
        {"sign-in page answered 200", Ok("<!DOCTYPE html><html><body>Sign in</body></html>")},
        {"cut off half way", Ok(RicherNights().substr(0, RicherNights().size() / 2))},
        {"empty", Ok("")},
        {"a night that is not a number",
         Ok(WithLine(RicherNights(), 3, "Night 3,65,1,three,8,2,bosses,1-2"))},
        {"far too large", Ok(RicherNights() + std::string(2 << 20, '\n'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteTables remote;
        auto server = std::make_shared<SheetServer>();
        server->AnswerBuiltIn();
        server->Respond(TypeBalance::NightBalance, c.answer);
        // Created before the app, so errors logged during its start are collected too.
        ErrorLines errors;
        GameApp app{EntryPointGame::Options{server}};
        app.Harness().LoadScene("Loading");
        app.Harness().Frames(3);
        EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Menu") << "a failed download still reports";
        EXPECT_EQ(app.Resolve<IStaticDataService>()->GameLevelsData()->GetLevelData(1).RewardWin, 5);
        // Exactly one line: the refused night table is reported once, and the five good tables
        // report nothing.
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("Balance table"), std::string::npos) << errors.lines[0];
    }
}

TEST(RemoteTablesAddress, SettingsThatDoNotFormAPlainAddressAskForNothing) {
    // The sheet address is made by adding "/pub?gid=" and more to this setting. A setting with its
    // own query, fragment or ampersand would change what is asked for; the others have a space, no
    // host, no scheme or a scheme that is not for the web.
    const char* documents[] = {
        "ftp://sheets.nightkeep.invalid/doc",
        "https://sheets.nightkeep.invalid/doc?gid=9",
        "https://sheets.nightkeep.invalid/d oc",
        "https://sheets.nightkeep.invalid/doc#top",
        "https://",
        "sheets.nightkeep.invalid/doc",
        "file:///etc/passwd",
        "https://sheets.nightkeep.invalid/doc&output=html",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        RemoteTables remote(document);
        auto server = std::make_shared<SheetServer>();
        // The server could answer every built-in sheet, so an empty request list means that the
        // game did not ask.
        server->AnswerBuiltIn();
        GameApp app{EntryPointGame::Options{server}};
        EXPECT_FALSE(app.Resolve<ICloudBalanceService>()->IsRemoteConfigured());
        app.Harness().LoadScene("Loading");
        app.Harness().Frames(3);
        EXPECT_TRUE(server->urls.empty());
        EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Menu");
    }
}

TEST(RemoteTablesAddress, ASheetIdThatIsNotANumberLeavesThatTableOut) {
    RemoteTables remote;
    // Pasted into the address unchecked, this id would add a second output parameter and ask for a
    // page instead of the table.
    ScopedEnv sheet("NK_BALANCE_SHEET_NIGHT_BALANCE", "6&output=html");
    auto server = std::make_shared<SheetServer>();
    server->AnswerBuiltIn();
    GameApp app{EntryPointGame::Options{server}};
    app.Harness().LoadScene("Loading");
    app.Harness().Frames(3);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Menu");
    // Six tables less the one with the bad id: the other five are still fetched.
    EXPECT_EQ(server->urls.size(), 5u);
    for (const auto& url : server->urls) EXPECT_EQ(url.find("output=html"), std::string::npos) << url;
}

}  // namespace
}  // namespace nk
