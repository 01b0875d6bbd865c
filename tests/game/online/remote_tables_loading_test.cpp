// The loading scene's balance download: its progress and the menu it holds back, the A/B test
// membership drawn once per install, and the A/B night table a test subject keeps for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "game/data/GameLevelsData.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/IStaticDataService.h"
#include "game/data/LoadSaveService.h"
#include "game/data/UserData.h"
#include "game/economy/IDailyRewardsService.h"
#include "game/online/AdapterAnalyticsService.h"
#include "game/online/ICloudBalanceService.h"
#include "game/online/LoadingCloudBalance.h"
#include "remote_tables_support.h"
#include "support/GameApp.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// The built-in nights with night 1's win reward and the table's version number replaced.
std::string AbNights(int version, int reward) {
    // Makes two edits: the reward goes into night 1's fifth field and the version into the last
    // field of night 6's row. AbNights(7, 77) thus pays 77 and is the table reported as
    // SendAbTestVersion(7).
    std::string text = Resources::LoadText("tables/NightBalance.csv");
    text = WithLine(text, 1, "Night 1,70,0,2," + std::to_string(reward) + ",1,bosses,1");
    return WithLine(text, 6, "Night 6,60,1,5,14,3,bosses,1-2-3,version," + std::to_string(version));
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes exact, since the text is written back as the save file of a
    // later start.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One start of the game on the sheet server, optionally from the save file an earlier start left.
class Start {
public:
    // The save is put on disk and loaded here, before the test runs the loading scene, so the
    // scene finds the membership of the earlier start. An empty saveFile leaves a fresh install.
    explicit Start(std::shared_ptr<SheetServer> server, const std::string& saveFile = "", uint64_t seed = 1)
        : app(EntryPointGame::Options{std::move(server)}, seed) {
        if (!saveFile.empty()) {
            // The temporary stream is closed at the end of this statement, so the file is complete
            // when Load reads it.
            std::ofstream(SavePath(), std::ios::binary) << saveFile;
            Save().Load();
        }
    }
    static std::filesystem::path SavePath() { return Platform::DataDir() / LoadSaveService::NameFile; }
    ILoadSaveService& Save() { return *app.Resolve<ILoadSaveService>(); }
    // Call it before Load, which is where the loading scene decides on a draw. It also saves to
    // disk, because SavedMembership reads the file again and would lose a change made only in
    // memory.
    void Membership(AB_TestData data) {
        Save().UserData().AbTestData = std::move(data);
        Save().Save();
    }
    void Load(int frames = 3) {
        app.Harness().LoadScene("Loading");
        app.Harness().Frames(frames);
    }
    std::string Scene() { return app.GetEngine().ActiveSceneName(); }
    int NightOneWinReward() {
        return app.Resolve<IStaticDataService>()->GameLevelsData()->GetLevelData(1).RewardWin;
    }
    // What the save file holds now, read back from disk.
    AB_TestData SavedMembership() {
        // Loading replaces the data in memory, so a membership or table that the game set but did
        // not save does not show up here.
        Save().Load();
        return Save().UserData().AbTestData;
    }
    // Matches the whole recorded text, argument included, so a report of another version is not
    // counted. The record belongs to this start's app.
    int CallsOf(const std::string& call) {
        const auto& calls = app.Resolve<AdapterAnalyticsService>()->Calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    GameApp app;
};

class LoadingBalance : public ::testing::Test {
protected:
    RemoteTables remote;
    // One server serves all starts within a test, so its request counts add up across them.
    std::shared_ptr<SheetServer> server = std::make_shared<SheetServer>();
};

TEST_F(LoadingBalance, TheMenuWaitsForTheLastReportAndATimedOutTableStillCounts) {
    server->AnswerBuiltIn();
    server->Answer(TypeBalance::OtherBalance,
                   WithLine(Resources::LoadText("tables/OtherBalance.csv"), 49, "day 1,Rubies,99"));
    // Keeps this one table unanswered, so the ten frames below cannot bring the sixth report.
    server->Hold(TypeBalance::OtherBalance);
    Start start(server);
    start.Load(10);
    auto* balance = GameObject::FindObjectOfType<LoadingCloudBalance>();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->CurrentLoaded(), 5);
    // Five of six is 83.33 per cent, and the cast drops the fraction.
    EXPECT_EQ(static_cast<int>(5.0f / 6.0f * 100), 83);
    EXPECT_EQ(start.Scene(), "Loading") << "the menu is held while a table is still coming";

    HttpResponse timedOut;
    timedOut.result = HttpResponse::Result::TimedOut;
    timedOut.error = "timed out after 10 s";
    // The answer is exchanged while the request is still held, so releasing it ends in a time-out
    // and not in the table paying 99. The reward of 10 below confirms that the 99 never got
    // through.
    server->Respond(TypeBalance::OtherBalance, timedOut);
    server->Release(TypeBalance::OtherBalance);
    start.app.Harness().Frames(3);
    EXPECT_EQ(start.Scene(), "Menu");
    EXPECT_EQ(start.app.Resolve<IDailyRewardsService>()->GetDailyRewardData(1).Count, 10)
        << "a table that never arrived changes nothing";
}

TEST_F(LoadingBalance, WithNoServerAnsweringNoMembershipIsDrawnAndTheNightTableIsNotAskedFor) {
    Start start(server);  // every sheet fails to connect
    start.Load();
    EXPECT_EQ(start.Scene(), "Menu");
    EXPECT_FALSE(start.SavedMembership().IsDefinitely);
    // The membership decides which of the two night tables is fetched. With no draw made there is
    // no choice, so neither sheet is asked for.
    EXPECT_EQ(server->Requests(TypeBalance::NightBalance), 0);
    EXPECT_EQ(server->Requests(TypeBalance::AB_testNightBalance), 0);
}

TEST_F(LoadingBalance, TheFirstOnlineStartDrawsTheMembershipAndLaterStartsKeepIt) {
    server->AnswerBuiltIn();
    server->Answer(TypeBalance::AB_testNightBalance, AbNights(7, 77));
    std::string saveFile;
    {
        // The block ends the first app before a later one is built, so what carries over is the
        // copied save text and the shared server.
        Start first(server);
        first.Load();
        const AB_TestData drawn = first.SavedMembership();
        EXPECT_TRUE(drawn.IsDefinitely);
        EXPECT_FALSE(drawn.IsTestSubject) << "seed 1 draws a control install";
        saveFile = ReadFile(Start::SavePath());
    }
    // Later starts find the draw made and keep it, whatever their random numbers would draw.
    for (uint64_t seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        Start later(server, saveFile, seed);
        // Turns the control install into a test subject so that a new draw would show. Only about
        // one draw in twenty gives a subject, so four seeds would hardly all bring one by chance.
        later.Membership({true, true, ""});
        later.Load();
        EXPECT_TRUE(later.SavedMembership().IsTestSubject) << "drawn again";
        EXPECT_EQ(later.NightOneWinReward(), 77);
    }
}

TEST_F(LoadingBalance, ATestSubjectsFirstAbTableIsKeptForGoodAndReportedEachStart) {
    server->AnswerBuiltIn();
    server->Answer(TypeBalance::AB_testNightBalance, AbNights(7, 77));
    std::string saveFile;
    {
        Start first(server);
        first.Membership({true, true, ""});
        first.Load();
        EXPECT_EQ(first.NightOneWinReward(), 77);
        EXPECT_EQ(server->Requests(TypeBalance::NightBalance), 0)
            << "a test subject plays the A/B table instead";
        // The downloaded text is saved word for word, which lets a later start play it without the
        // server.
        EXPECT_EQ(first.SavedMembership().AbTestNightBalance, AbNights(7, 77));
        EXPECT_EQ(first.CallsOf("SendAbTestVersion(7)"), 1);
        saveFile = ReadFile(Start::SavePath());
    }
    // The online table moved on; the subject stays on its first copy and asks for nothing.
    server->Answer(TypeBalance::AB_testNightBalance, AbNights(9, 99));
    Start later(server, saveFile);
    later.Load();
    // The count covers both starts: the single request was the first start's, and the later one
    // made none.
    EXPECT_EQ(server->Requests(TypeBalance::AB_testNightBalance), 1);
    EXPECT_EQ(later.NightOneWinReward(), 77);
    // Counted in the later app's own record, so a table taken from the save is reported just like
    // a fresh one.
    EXPECT_EQ(later.CallsOf("SendAbTestVersion(7)"), 1);
}

TEST_F(LoadingBalance, AFailedAbDownloadPlaysTheBuiltInNightsAndTriesAgainNextStart) {
    server->AnswerBuiltIn();  // no A/B sheet yet
    std::string saveFile;
    {
        Start first(server);
        first.Membership({true, true, ""});
        first.Load();
        EXPECT_EQ(first.Scene(), "Menu");
        EXPECT_EQ(first.NightOneWinReward(), 5);
        EXPECT_TRUE(first.SavedMembership().AbTestNightBalance.empty());
        // Version 1 is that of the built-in table, which must not be reported as an A/B version
        // when the download fails.
        EXPECT_EQ(first.CallsOf("SendAbTestVersion(1)"), 0);
        // This save holds the membership but no table, and that is what makes the next start ask
        // again.
        saveFile = ReadFile(Start::SavePath());
    }
    server->Answer(TypeBalance::AB_testNightBalance, AbNights(7, 77));
    Start later(server, saveFile);
    later.Load();
    EXPECT_EQ(later.NightOneWinReward(), 77);
    EXPECT_EQ(later.SavedMembership().AbTestNightBalance, AbNights(7, 77));
}

TEST_F(LoadingBalance, ASavedAbTableThatNoLongerReadsIsFetchedAgainInsteadOfPlayed) {
    server->AnswerBuiltIn();
    server->Answer(TypeBalance::AB_testNightBalance, AbNights(7, 77));
    Start start(server);
    // The saved text is not empty, only too short to be a table. A check for emptiness alone would
    // play it; the text has to be read to find out.
    start.Membership({true, true, "Night 1,70\nNight 2"});
    start.Load();
    EXPECT_EQ(server->Requests(TypeBalance::AB_testNightBalance), 1);
    EXPECT_EQ(start.NightOneWinReward(), 77);
    EXPECT_EQ(start.SavedMembership().AbTestNightBalance, AbNights(7, 77));
}

TEST_F(LoadingBalance, AnUnreadableSavedAbTableWithNoFreshCopyIsNeitherPlayedNorReported) {
    server->AnswerBuiltIn();  // the A/B sheet does not answer
    Start start(server);
    start.Membership({true, true, "Night 1,70\nNight 2"});
    start.Load();
    EXPECT_EQ(start.Scene(), "Menu");
    EXPECT_EQ(start.NightOneWinReward(), 5);
    // The unreadable text is removed from the save while the membership stays, so the install
    // remains a test subject without a table.
    EXPECT_TRUE(start.SavedMembership().AbTestNightBalance.empty());
    EXPECT_TRUE(start.SavedMembership().IsTestSubject);
    EXPECT_EQ(start.CallsOf("SendAbTestVersion(1)"), 0) << "the built-in version is no A/B version";
}

TEST_F(LoadingBalance, ARefusedAbAnswerIsNeitherPlayedNorSaved) {
    server->AnswerBuiltIn();
    // The server does answer here, so the page must be refused for its text and kept out of the
    // save, where it would be met again at the next start.
    server->Answer(TypeBalance::AB_testNightBalance, "<html>quota exceeded</html>");
    Start start(server);
    start.Membership({true, true, ""});
    start.Load();
    EXPECT_EQ(start.NightOneWinReward(), 5);
    EXPECT_TRUE(start.SavedMembership().AbTestNightBalance.empty());
}

// Installs as the draw sees them: a server that answers and has nothing to send, and a save kept in
// memory.
class AnsweringTables final : public ICloudBalanceService {
public:
    // Calls back within the call itself, so nothing here needs a frame to finish.
    void LoadData(std::function<void()> onComplete) override { onComplete(); }
    Routine LoadNightBalanceCor() override { return Nothing(); }
    Routine LoadUpgradeValueCor() override { return Nothing(); }
    Routine LoadBuildingUpgradePrice() override { return Nothing(); }
    Routine LoadLevelsBossCor() override { return Nothing(); }
    Routine LoadConditionBuildingCor() override { return Nothing(); }
    Routine LoadOtherBalanceCor() override { return Nothing(); }
    Routine LoadAbTestNightBalanceCor() override { return Nothing(); }
    int GetNumberVersionNightBalance() override { return 1; }
    bool IsRemoteConfigured() const override { return true; }
    // Must be true for the draw to take place, since an install that has reached no server stays
    // undrawn.
    bool HasAnswered() const override { return true; }

private:
    // A coroutine that ends without waiting once it is run, so a load made of these can complete
    // in a single call.
    static Routine Nothing() { co_return; }
};

// Keeps one install's data in memory and counts the saves. Load does nothing, so it cannot undo a
// draw.
class MemorySave final : public ILoadSaveService {
public:
    nk::UserData& UserData() override { return _data; }
    void SetUserData(nk::UserData data) override { _data = std::move(data); }
    void Save() override { ++saves; }
    void Load() override {}
    void Enable() override {}
    void Disable() override {}
    int saves = 0;

private:
    nk::UserData _data;
};

TEST(LoadingBalanceDraw, AboutOneInstallInTwentyBecomesATestSubjectEachDrawnOnceAndSaved) {
    GameHarness harness;
    harness.LoadScene("Loading");
    auto tables = std::make_shared<AnsweringTables>();
    constexpr int kInstalls = 2000;
    int subjects = 0;
    for (int i = 0; i < kInstalls; ++i) {
        // A new save for each pass makes it a fresh install with no draw made yet. The tables hold
        // no state and are shared by all.
        auto save = std::make_shared<MemorySave>();
        auto* host = GameObject::Create("Install");
        auto& balance = host->AddComponent<LoadingCloudBalance>();
        // Hands over the dependencies directly, and has to come before Load, which uses them.
        balance.Construct(tables, save, std::make_shared<AdapterAnalyticsService>());
        balance.Load();
        // The second Load finds the draw already made. A repeated draw would raise the save count
        // checked below to 2.
        balance.Load();
        ASSERT_TRUE(balance.IsComplete());
        ASSERT_TRUE(save->UserData().AbTestData.IsDefinitely);
        ASSERT_EQ(save->saves, 1) << "one draw, saved once";
        // The flag adds 1 for a test subject and 0 for a control install.
        subjects += save->UserData().AbTestData.IsTestSubject;
        Destroy(host);
    }
    harness.Frames(1);
    // 5 % of 2000 is 100; four standard deviations either side.
    EXPECT_GT(subjects, 60);
    // The standard deviation is the root of 2000 * 0.05 * 0.95, about 9.7, so four of them are
    // about 39. Counts from 61 to 139 pass.
    EXPECT_LT(subjects, 140);
}

}  // namespace
}  // namespace nk
