// Whole nights through the real binary, headless, scripted and recorded, as a tester plays them:
// `nightkeep --headless --night N --seed S --script FILE --record FILE --answer decline`.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/data/SaveFileFormat.h"
#include "game/data/UserData.h"
#include "game/data/UserDataJson.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The nights' table as the game ships it: night 1 is 2 minutes, pays 5 rubies for a win and 1 for
// a loss; night 3 pays 2 for a loss; night 15 is 10 minutes.
constexpr int kNight1EndMs = (2 * 60 + 10) * 1000;
constexpr int kNight1RewardWin = 5;
constexpr int kNight3RewardLose = 2;

class Nights : public ::testing::Test {
protected:
    Nights() : dir(MakeTempFolder("nk-nights")) {}
    ~Nights() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static std::string Binary() {
        if (const char* bin = std::getenv("NIGHTKEEP_BIN"); bin && *bin) return bin;
        return std::string(NK_BINARY_DIR) + "/nightkeep";
    }

    fs::path Data(const std::string& run) const { return dir / run / "data"; }
    fs::path RecordFile(const std::string& run) const { return dir / run / "night.jsonl"; }

    // A save to start from, for the player's level, attempts, character and cards.
    void WriteSave(const std::string& run, const UserData& data) {
        fs::create_directories(Data(run));
        std::ofstream(Data(run) / "userData.dat", std::ios::binary) << SaveFileFormat::Wrap(UserDataJson::Serialize(data));
    }

    // Plays the script headless on the run's own data folder and record; the exit status.
    int Play(const std::string& run, const std::string& options, const std::string& script) {
        fs::create_directories(Data(run));
        const fs::path scriptFile = dir / run / "script.txt";
        std::ofstream(scriptFile) << script;
        const std::string record =
            options.find("--record") == std::string::npos ? " --record '" + RecordFile(run).string() + "'" : "";
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + Binary() + "' --headless --data-dir '" +
                              Data(run).string() + "'" + record + " --script '" +
                              scriptFile.string() + "' " + options + " >'" + (dir / run / "out.txt").string() +
                              "' 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output(const std::string& run) const { return ReadText(dir / run / "out.txt"); }

    std::vector<Json> Events(const std::string& run, const std::string& name = {}) const {
        std::vector<Json> out;
        std::ifstream in(RecordFile(run));
        for (std::string line; std::getline(in, line);) {
            Json event = Json::parse(line);
            if (name.empty() || event["event"] == name) out.push_back(event);
        }
        return out;
    }
    std::optional<Json> First(const std::string& run, const std::string& name) const {
        auto events = Events(run, name);
        if (events.empty()) return std::nullopt;
        return events.front();
    }
    Json Stats(const std::string& run) const {
        std::string error;
        auto document = SaveFileFormat::Unwrap(ReadText(Data(run) / "userData.dat"), error);
        if (!document) return Json::object();
        return Json::parse(*document)["StatsUserData"];
    }

    // The first of the seeds whose night 1 the player wins by the timer (lying in bed 4 from the
    // first night's walk), on a fresh save.
    std::optional<int> SeedOfATimerWin() {
        for (int seed = 1; seed <= 16; ++seed) {
            const std::string run = "search" + std::to_string(seed);
            Play(run, "--night 1 --answer decline --seed " + std::to_string(seed), "wait 135\n");
            auto ended = First(run, "night_ended");
            if (ended && (*ended)["win"] == true) return seed;
        }
        return std::nullopt;
    }

    fs::path dir;
};

TEST_F(Nights, ANightWonByItsTimerEndsAtItsLengthPlusTenAndRaisesNoLevelBelowThePlayers) {
    auto seed = SeedOfATimerWin();
    ASSERT_TRUE(seed) << "no seed of 1 to 16 won night 1";
    UserData save;
    save.StatsUserData.CurrentLevelUser = 3;  // night 1 is below the player's level
    WriteSave("below", save);
    ASSERT_EQ(Play("below", "--night 1 --answer decline --seed " + std::to_string(*seed), "wait 135\nscene\n"), 0)
        << Output("below");
    auto ended = First("below", "night_ended");
    ASSERT_TRUE(ended);
    EXPECT_EQ((*ended)["t"], kNight1EndMs) << "exactly the night's length x 60 + 10 s";
    EXPECT_EQ((*ended)["win"], true);
    // the order a win pays in: the memon, the rubies, and no level
    EXPECT_EQ((*ended)["rewards"], Json::parse(R"([{"reward":"memons","amount":2},{"reward":"rubies","amount":5}])"));
    auto window = First("below", "result_window");
    ASSERT_TRUE(window);
    EXPECT_EQ((*window)["win"], true);
    EXPECT_EQ((*window)["memon"], 1);
    EXPECT_EQ(Events("below", "night_ended").size(), 1u);
    const Json stats = Stats("below");
    EXPECT_EQ(stats["CurrentLevelUser"], 3);
    EXPECT_EQ(stats["CountRubies"], kNight1RewardWin);
    EXPECT_EQ(stats["CountNights"], 1);
    EXPECT_NE(Output("below").find("Menu"), std::string::npos) << "the result window leads back to the title";
}

TEST_F(Nights, TheFirstWinRaisesTheLevelToTwoAndPaysThirtyRubiesHalfASecondLater) {
    auto seed = SeedOfATimerWin();
    ASSERT_TRUE(seed) << "no seed of 1 to 16 won night 1";
    const std::string run = "search" + std::to_string(*seed);
    auto ended = First(run, "night_ended");
    ASSERT_TRUE(ended);
    EXPECT_EQ((*ended)["rewards"].back(), Json::parse(R"({"reward":"level","amount":1,"level":2})"));
    auto paid = First(run, "reward_paid");
    ASSERT_TRUE(paid);
    EXPECT_EQ((*paid)["t"], kNight1EndMs + 500);
    EXPECT_EQ((*paid)["amount"], 30);
    auto answered = Events(run, "window_answered");
    ASSERT_EQ(answered.size(), 2u) << "the result window and the first-win window";
    EXPECT_EQ(answered[0]["window"], "FirstWinRewardWindow");
    EXPECT_EQ(answered[1]["window"], "WinLoseWindow");
    const Json stats = Stats(run);
    EXPECT_EQ(stats["CurrentLevelUser"], 2);
    EXPECT_EQ(stats["CountRubies"], kNight1RewardWin + 30);
}

TEST_F(Nights, ANightLostWhenThePlayerIsKilledPaysTheLossAndSpendsAnAttempt) {
    UserData save;
    save.StatsUserData.CountNights = 4;  // a joystick night: standing still at the spawn is fatal
    WriteSave("loss", save);
    ASSERT_EQ(Play("loss", "--night 3 --answer decline --seed 1", "wait 200\n"), 0) << Output("loss");
    auto window = First("loss", "result_window");
    ASSERT_TRUE(window);
    EXPECT_EQ(*window, Json::parse(R"({"t":)" + std::to_string((*window)["t"].get<int>()) +
                                   R"(,"event":"result_window","win":false,"side":"survivalist","memon":-1,"memons":0})"));
    auto ended = First("loss", "night_ended");
    ASSERT_TRUE(ended);
    EXPECT_EQ((*ended)["t"], (*window)["t"]);
    EXPECT_EQ((*ended)["rewards"], Json::parse(R"([{"reward":"rubies","amount":2},{"reward":"attempts","amount":-1}])"));
    EXPECT_EQ(Events("loss", "night_ended").size(), 1u);
    const Json stats = Stats("loss");
    EXPECT_EQ(stats["CountAttempt"], 2);
    EXPECT_EQ(stats["CountRubies"], kNight3RewardLose);
    EXPECT_EQ(stats["CurrentLevelUser"], 1);
}

TEST_F(Nights, TheVeryFirstNightHasNoJoystickWalksToBedFourAndNeverGivesRoomFourAway) {
    for (int seed = 1; seed <= 12; ++seed) {
        const std::string run = "first" + std::to_string(seed);
        ASSERT_EQ(Play(run, "--night 1 --seed " + std::to_string(seed), "wait 0.6\n"), 0) << Output(run);
        auto placed = First(run, "player_placed");
        ASSERT_TRUE(placed) << run;
        EXPECT_EQ((*placed)["joystick"], false) << run;
        EXPECT_EQ((*placed)["first_night"], true) << run;
        auto agents = Events(run, "agent_placed");
        EXPECT_EQ(agents.size(), 5u) << run;
        for (const auto& agent : agents) EXPECT_NE(agent["room"], 4) << run;
        auto walk = First(run, "first_night_walk");
        ASSERT_TRUE(walk) << run;
        EXPECT_EQ((*walk)["t"], 500);
        EXPECT_EQ((*walk)["room"], 4);
    }
    // a second start of night 1 is no first night: the joystick comes, room 4 stays free
    UserData save;
    save.StatsUserData.CountNights = 1;
    WriteSave("again", save);
    ASSERT_EQ(Play("again", "--night 1 --seed 3", "wait 1\n"), 0) << Output("again");
    EXPECT_EQ((*First("again", "player_placed"))["joystick"], true);
    EXPECT_FALSE(First("again", "first_night_walk"));
    for (const auto& agent : Events("again", "agent_placed")) EXPECT_NE(agent["room"], 4);
}

TEST_F(Nights, ABossNightChargesItsFeeAtTenSecondsNotBeforeAndIsWonWhenNoSurvivalistIsLeft) {
    UserData save;
    save.StatsUserData.CurrentSurvivalist = 0;
    save.StatsUserData.CurrentBoss = 1;  // Noki
    save.StatsUserData.CountBossCards = {BossCardData(TypeBoss::Noki, 10)};
    WriteSave("left", save);
    ASSERT_EQ(Play("left", "--boss-night --answer decline --seed 1", "wait 9\n"), 0) << Output("left");
    ASSERT_TRUE(First("left", "night_started"));
    EXPECT_EQ((*First("left", "night_started"))["scene"], "Level_8");
    EXPECT_FALSE(First("left", "boss_fee"));
    Json stats = Stats("left");
    EXPECT_EQ(stats["CountBossCards"][0]["CountCard"], 10) << "left at 9 s: no fee";
    EXPECT_EQ(stats["CurrentBoss"], 1);

    WriteSave("won", save);
    ASSERT_EQ(Play("won", "--boss-night --answer decline --seed 1", "wait 640\n"), 0) << Output("won");
    auto started = First("won", "night_started");
    ASSERT_TRUE(started);
    EXPECT_EQ((*started)["night"], 15);
    EXPECT_EQ((*started)["scene"], "Level_8");
    EXPECT_EQ(Events("won", "agent_placed").size(), 6u);
    auto fee = First("won", "boss_fee");
    ASSERT_TRUE(fee);
    EXPECT_EQ((*fee)["t"], 10000);
    EXPECT_LT((*fee)["cards"].get<int>(), 0);
    auto ended = First("won", "night_ended");
    ASSERT_TRUE(ended);
    EXPECT_EQ((*ended)["side"], "boss");
    stats = Stats("won");
    EXPECT_EQ(stats["CountBossCards"][0]["CountCard"], 10 + (*fee)["cards"].get<int>());
    EXPECT_EQ(stats["CurrentSurvivalist"], 1) << "Draco after the boss's entry";
    EXPECT_EQ(stats["CurrentBoss"], 0);
    EXPECT_EQ(stats["CountAttempt"], 3) << "no attempt spent";
    EXPECT_EQ(stats["CurrentLevelUser"], 1) << "no level raised";
    EXPECT_EQ(stats["CountNights"], 0) << "boss nights are not counted";
    if ((*ended)["win"] == true) {
        EXPECT_EQ((*ended)["rewards"], Json::parse(R"([{"reward":"memons","amount":2},{"reward":"rubies","amount":45}])"));
    } else {
        // the sleepers outlived the night: lost by time at its length + 10 s
        EXPECT_EQ((*ended)["t"], (10 * 60 + 10) * 1000);
    }
}

TEST_F(Nights, TheSameSeedAndScriptGiveByteIdenticalRecordsAndSaves) {
    const std::string script = "wait 30\njoystick 1 0 2\nwait 20\nsave\n";
    ASSERT_EQ(Play("one", "--night 4 --answer decline --seed 9", script), 0) << Output("one");
    ASSERT_EQ(Play("two", "--night 4 --answer decline --seed 9", script), 0) << Output("two");
    const std::string record = ReadText(RecordFile("one"));
    EXPECT_GT(Events("one").size(), 20u);
    EXPECT_EQ(record, ReadText(RecordFile("two")));
    EXPECT_EQ(ReadText(Data("one") / "userData.dat"), ReadText(Data("two") / "userData.dat"));
    ASSERT_EQ(Play("three", "--night 4 --answer decline --seed 10", script), 0);
    EXPECT_NE(record, ReadText(RecordFile("three")));
}

TEST_F(Nights, BadNightOptionsAreNamedWithWhatTheyTake) {
    const std::pair<const char*, const char*> cases[] = {
        {"--night 0", "--night must be a whole number from 1 to 15, not \"0\""},
        {"--night 16", "--night must be a whole number from 1 to 15, not \"16\""},
        {"--answer maybe", "--answer must be accept or decline, not \"maybe\""},
        {"--night 2 --boss-night", "--night and --boss-night cannot go together"},
    };
    for (const auto& [options, message] : cases) {
        EXPECT_EQ(Play("bad", options, "wait 0.1\n"), 2) << options;
        EXPECT_NE(Output("bad").find(message), std::string::npos) << options << ": " << Output("bad");
    }
    EXPECT_EQ(Play("norecord", "--night 2 --record /nonexistent-folder/r.jsonl", "wait 0.1\n"), 2);
}

}  // namespace
}  // namespace nk
