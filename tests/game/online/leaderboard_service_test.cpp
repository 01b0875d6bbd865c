/*
 * Checks how the player's row is written to the cloud database, how the board is read back from
 * it, and how the database treats bad names, values and files. A change of cups or name while
 * signed in sends the whole row, and both writes and queries answer later, so tests call
 * AwaitDatabase or step time before they look. Node reads a path straight from the database, and
 * PutRow places other players' rows there. The tests at the end use the database without the
 * leaderboard service.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/data/IStatsService.h"
#include "tests/game/online/social_support.h"

namespace nk {
namespace {

namespace fs = std::filesystem;
using social_test::SocialGame;
using Rows = LiederBoardService::Rows;

class LeaderboardService : public ::testing::Test, public SocialGame {
protected:
    // The rows as the service reads them, or nullopt when it reported an error.
    std::optional<Rows> Load() {
        std::optional<Rows> rows;
        bool failed = false;
        // Declared after rows and failed, so it is destroyed before them; the callbacks hold
        // references to both.
        Lifetime owner;
        leaderboard->LoadAllLiederUserDatas(
            owner, [&rows](const Rows& r) { rows = r; }, [&failed] { failed = true; });
        AwaitDatabase();
        // An empty result alone could not tell a reported error from silence, so silence fails
        // here.
        EXPECT_TRUE(rows || failed) << "no answer";
        return rows;
    }
};

TEST_F(LeaderboardService, CupsChangingWhileSignedOutWriteNothingThenTheNextChangeWritesTheWholeRow) {
    stats->SetUserName("Mira");
    stats->IncCountCups(4);
    AwaitDatabase();
    EXPECT_FALSE(Node({"LiederboardAll"}));

    SignIn();
    EXPECT_FALSE(Node({"LiederboardAll"})) << "signing in uploads nothing by itself";
    stats->IncCountCups(3);
    EXPECT_FALSE(Node({"LiederboardAll", auth->GetUserId()})) << "written before the back end answered";
    AwaitDatabase();
    // The count is 7, from 4 signed out and 3 signed in: the row carries the current total, not
    // the latest change.
    EXPECT_EQ(Node({"LiederboardAll", auth->GetUserId()}), R"({"UserName":"Mira","Count":7})");
}

TEST_F(LeaderboardService, ANameChangeWritesTheNewNameWithTheCurrentCups) {
    SignIn();
    stats->IncCountCups(12);
    stats->SetUserName("Night \"Owl\"");
    AwaitDatabase();
    EXPECT_EQ(Node({"LiederboardAll", auth->GetUserId()}), R"({"UserName":"Night \"Owl\"","Count":12})");
}

TEST_F(LeaderboardService, AFailedWriteIsLostAndReportedAndTheNextChangeWritesAgain) {
    SignIn();
    cloudDatabase->SetResult(CloudSdkResult::Failed);
    LogCapture log;
    stats->IncCountCups(5);
    AwaitDatabase();
    EXPECT_FALSE(Node({"LiederboardAll", auth->GetUserId()}));
    EXPECT_TRUE(log.Contains("was not written")) << "a lost row went unreported";
    cloudDatabase->SetResult(CloudSdkResult::Success);
    stats->IncCountCups(1);
    AwaitDatabase();
    // The failed write lost the row but not the cups: 5 and 1 give 6 in the next one.
    EXPECT_EQ(Node({"LiederboardAll", auth->GetUserId(), "Count"}), "6");
}

TEST_F(LeaderboardService, TheTopTwentyComeHighestFirstWithEqualCupsInKeyOrder) {
    for (int i = 0; i < 25; ++i) {
        // A single letter keeps key order equal to creation order; with numbers, user10 would sort
        // before user2.
        const std::string uid = "user" + std::string(1, static_cast<char>('a' + i));
        // Even i gives i * 10 and odd i gives 100. Seven rows lie above 100, from 120 to 240, and
        // thirteen have exactly 100, as i = 10 joins the twelve odd ones. Together they fill the
        // twenty places, and the five rows from 0 to 80 drop out.
        PutRow(uid, LiederUserData{"P" + std::to_string(i), i % 2 == 0 ? i * 10 : 100}.ToJson());
    }
    auto rows = Load();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 20u);
    EXPECT_EQ(rows->front().first, (LiederUserData{"P24", 240}));
    // The highest count, 240, belongs to i = 24, whose letter is y.
    EXPECT_EQ(rows->front().second, "usery");
    for (size_t i = 1; i < rows->size(); ++i) {
        const auto& higher = (*rows)[i - 1];
        const auto& lower = (*rows)[i];
        EXPECT_GE(higher.first.Count, lower.first.Count) << i;
        // equal counts come by key from the back end, so highest-first lists them in reverse
        if (higher.first.Count == lower.first.Count) {
            EXPECT_GT(higher.second, lower.second) << i;
        }
    }
}

TEST_F(LeaderboardService, FewerRowsThanTheBoardHoldsAreAllListedAndBadRowsAreSkipped) {
    PutRow("alpha", R"({"UserName":"Ann","Count":3})");
    PutRow("bravo", R"({"UserName":"Bo","Count":9})");
    // Two kinds of bad row: this one is an object with fields of the wrong type, the next is not
    // an object at all.
    PutRow("broken", R"({"UserName":7,"Count":"lots"})");
    PutRow("plain", R"("just text")");
    LogCapture log;
    auto rows = Load();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0], (std::pair<LiederUserData, std::string>{{"Bo", 9}, "bravo"}));
    EXPECT_EQ((*rows)[1], (std::pair<LiederUserData, std::string>{{"Ann", 3}, "alpha"}));
    EXPECT_TRUE(log.Contains("broken"));
}

TEST_F(LeaderboardService, AFailedQueryReportsAnError) {
    PutRow("alpha", R"({"UserName":"Ann","Count":3})");
    for (CloudSdkResult result : {CloudSdkResult::Failed, CloudSdkResult::Timeout}) {
        cloudDatabase->SetResult(result);
        std::optional<Rows> rows;
        bool failed = false;
        Lifetime owner;
        leaderboard->LoadAllLiederUserDatas(
            owner, [&rows](const Rows& r) { rows = r; }, [&failed] { failed = true; });
        // Waits past the timeout, which is long enough for the plain failure as well.
        Advance(cloudDatabase->TimeoutSeconds() + 0.2);
        EXPECT_TRUE(failed);
        EXPECT_FALSE(rows);
    }
}

// Names from outside pick members of the one database file, never a file of their own.
TEST(CloudDatabaseKeys, NamesThatCannotBeKeysAreRefusedAndNeverTouchTheDisk) {
    SocialGame game;
    // Covers path steps, a slash, an empty name, a line break, the characters $ and [ ], a name of
    // 800 letters, and an empty path, which would mean the root.
    const std::vector<std::vector<std::string>> paths = {
        {"LiederboardAll", "../../evil"}, {"LiederboardAll", "a/b"}, {"LiederboardAll", ".."},
        {"LiederboardAll", ""},           {"LiederboardAll", "x\ny"}, {"feedback", "1$2"},
        {"feedback", "[0]"},              {"LiederboardAll", std::string(800, 'k')}, {}};
    const fs::path folder = CloudStore::Folder();
    for (const auto& path : paths) {
        SCOPED_TRACE(path.empty() ? "(root)" : path.back().substr(0, 20));
        // Starts as true, so the check below passes only if the callback really reported a
        // refusal.
        bool answered = false, ok = true;
        // The value is valid JSON, so the refusal can come only from the path.
        game.cloudDatabase->SetRawJsonValueAsync(path, "1", Owner::Unowned(),
                                                 [&](bool success, const std::string& error) {
                                                     answered = true;
                                                     ok = success;
                                                     EXPECT_FALSE(error.empty());
                                                 });
        game.AwaitDatabase();
        EXPECT_TRUE(answered);
        EXPECT_FALSE(ok);
    }
    std::set<std::string> files;
    // Paths are taken relative to the data folder, so the folder's own location cannot affect the
    // search for the name.
    for (const auto& entry : fs::recursive_directory_iterator(game.app->Harness().DataDir()))
        files.insert(fs::relative(entry.path(), game.app->Harness().DataDir()).string());
    EXPECT_FALSE(fs::exists(folder / CloudDatabase::FileName)) << "a refused write made the database";
    for (const std::string& file : files) EXPECT_EQ(file.find("evil"), std::string::npos) << file;
}

TEST(CloudDatabaseFile, ADamagedFileIsMovedAsideAndTheDatabaseStartsAgain) {
    SocialGame game;
    {
        std::ofstream out(CloudDatabase::FilePath(), std::ios::trunc);
        // Cut off in the middle of an object, as a broken write might leave it.
        out << "{\"LiederboardAll\": {";
    }
    LogCapture log;
    // The write itself must cope with the damaged file: set it aside, begin an empty database and
    // still store this row.
    game.PutRow("alpha", R"({"UserName":"Ann","Count":3})");
    EXPECT_TRUE(log.Contains("moved to database.json.bad"));
    EXPECT_TRUE(fs::exists(fs::path(CloudDatabase::FilePath().string() + ".bad")));
    EXPECT_EQ(game.Node({"LiederboardAll", "alpha", "UserName"}), "\"Ann\"");
    EXPECT_FALSE(fs::exists(fs::path(CloudDatabase::FilePath().string() + ".tmp")));
}

TEST(CloudDatabaseFile, ValuesThatAreNotJsonAreRefusedAndTheOldValueStays) {
    SocialGame game;
    game.PutRow("alpha", R"({"UserName":"Ann","Count":3})");
    // An unfinished object, a bare word and an empty text: none of them is a JSON value.
    for (const char* bad : {"{\"UserName\":", "Ann", ""}) {
        bool ok = true;
        game.cloudDatabase->SetRawJsonValueAsync({"LiederboardAll", "alpha"}, bad, Owner::Unowned(),
                                                 [&ok](bool success, const std::string&) { ok = success; });
        game.AwaitDatabase();
        EXPECT_FALSE(ok) << bad;
    }
    // Read after all three refusals, and the row is whole, so none of them replaced or cleared it.
    EXPECT_EQ(game.Node({"LiederboardAll", "alpha"}), R"({"UserName":"Ann","Count":3})");
}

}  // namespace
}  // namespace nk
