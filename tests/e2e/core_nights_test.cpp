// Whole nights through the real binary, headless, scripted and recorded, as a tester plays them:
// `nightkeep --headless --night N --seed S --script FILE --record FILE --answer decline`.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/SaveFileFormat.h"
#include "game/data/UserData.h"
#include "game/data/UserDataJson.h"
#include "engine/core/Resources.h"
#include "support/BinaryRun.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

// The nights' table as the game ships it: night 1 is 2 minutes, pays 5 rubies for a win and 1 for
// a loss; night 3 pays 2 for a loss; night 15 is 10 minutes.
constexpr int kNight1EndMs = (2 * 60 + 10) * 1000;
constexpr int kNight1RewardWin = 5;
constexpr int kNight3RewardLose = 2;
// A boss night plays night 15: 10 minutes, 45 rubies for a win and 6 for a loss.
constexpr int kBossNightEndMs = (10 * 60 + 10) * 1000;
constexpr int kBossNightRewardLose = 6;

class Nights : public ::testing::Test {
protected:
    Nights() : dir(MakeTempFolder("nk-nights")) {}
    ~Nights() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    BinaryRun& R(const std::string& run) { return runs.try_emplace(run, dir / run).first->second; }
    fs::path Data(const std::string& run) { return R(run).Data(); }
    fs::path RecordFile(const std::string& run) { return R(run).RecordFile(); }

    // A save to start from, for the player's level, attempts, character and cards.
    void WriteSave(const std::string& run, const UserData& data) { R(run).WriteSave(data); }

    // Plays the script headless on the run's own data folder and record; the exit status.
    int Play(const std::string& run, const std::string& options, const std::string& script) {
        const std::string prefix = assets.empty() ? "" : "NK_ASSETS=" + BinaryRun::Quote(assets.string());
        return R(run).Run("--headless " + options, script, prefix);
    }
    std::string Output(const std::string& run) { return R(run).Output() + R(run).Errors(); }
    std::vector<Json> Events(const std::string& run, const std::string& name = {}) { return R(run).Events(name); }
    std::optional<Json> First(const std::string& run, const std::string& name) { return R(run).First(name); }
    Json Stats(const std::string& run) { return R(run).Save().value("StatsUserData", Json::object()); }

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

    // The shipped assets, copied, with every level's value of each named row of a balance table
    // replaced: a house whose doors no boss breaks, bosses that die at a turret's first shot.
    // Later runs play on the copy.
    void UseAssetsWith(const std::string& table, const std::vector<std::pair<std::string, std::string>>& rows) {
        assets = CopyOfAssets(dir);
        const int changed = RewriteTable(assets / "tables" / table, [&](std::vector<std::string>& cells) {
            bool hit = false;
            for (const auto& [name, value] : rows) {
                if (cells.size() < 2 || cells[1] != name) continue;
                // the first three cells name the row; the rest are its levels
                for (size_t i = 3; i < cells.size(); ++i)
                    if (!cells[i].empty()) cells[i] = value;
                hit = true;
            }
            return hit;
        });
        ASSERT_GT(changed, 0) << "no row of " << table << " was found";
    }
    void UseDoorsNoBossBreaks() { UseAssetsWith("BuildingUpgradeValue.csv", {{"door health", "1000000"}}); }

    // The first seed of 1 to 8 whose run ends with the event; nothing when none does.
    std::optional<int> SeedWhere(const std::string& run, const UserData& start, const std::string& options,
                                 const std::string& script, const std::string& event) {
        for (int seed = 1; seed <= 8; ++seed) {
            std::error_code ec;
            fs::remove_all(dir / run, ec);
            WriteSave(run, start);
            EXPECT_EQ(Play(run, options + " --seed " + std::to_string(seed), script), 0) << Output(run);
            if (First(run, event)) return seed;
        }
        return std::nullopt;
    }

    fs::path dir;
    std::map<std::string, BinaryRun> runs;
    fs::path assets;  // empty: the shipped ones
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

TEST_F(Nights, ANightIsWonAtOnceWhenEveryBossIsDeadAndItsTimerNeverEndsItAgain) {
    // Doors no boss breaks and bosses that lose a life at every turret hit: the sleepers' turrets
    // take every life of night 3's two bosses long before its three minutes are up.
    UseDoorsNoBossBreaks();
    UseAssetsWith("LevelsBoss.csv", {{"health", "1"}});
    UserData save;
    save.StatsUserData.CurrentLevelUser = 3;
    // No --answer: the result window waits, the scene plays on past the night's own end at 190 s.
    auto seed = SeedWhere("all", save, "--night 3", "wait 200\n", "all_bosses_killed");
    ASSERT_TRUE(seed) << "no seed of 1 to 8 killed every boss";
    auto spawned = Events("all", "boss_spawned");
    ASSERT_EQ(spawned.size(), 2u);
    auto deaths = Events("all", "boss_death");
    ASSERT_FALSE(deaths.empty());
    auto all = First("all", "all_bosses_killed");
    EXPECT_EQ((*all)["t"], deaths.back()["t"]) << "reported at the last boss's last death";
    auto ended = Events("all", "night_ended");
    ASSERT_EQ(ended.size(), 1u) << "the timer at 190 s ends nothing more";
    EXPECT_EQ(ended[0]["t"], (*all)["t"]) << "at once";
    EXPECT_LT(ended[0]["t"].get<int>(), (3 * 60 + 10) * 1000);
    EXPECT_EQ(ended[0]["win"], true);
    EXPECT_EQ(ended[0]["rewards"][1], Json::parse(R"({"reward":"rubies","amount":8})"));
    EXPECT_EQ(ended[0]["rewards"][2], Json::parse(R"({"reward":"level","amount":1,"level":4})"));
    EXPECT_EQ(Events("all", "result_window").size(), 1u);
    EXPECT_TRUE(Events("all", "window_answered").empty()) << "nobody answered: the window waits";
    EXPECT_EQ(Events("all").back()["t"].get<int>() / 1000, 199) << "the night's scene played on to the end";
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

// A boss night's save: the player's boss is Noki, with ten of its cards.
UserData BossNightSave() {
    UserData save;
    save.StatsUserData.CurrentSurvivalist = 0;
    save.StatsUserData.CurrentBoss = 1;  // Noki
    save.StatsUserData.CountBossCards = {BossCardData(TypeBoss::Noki, 10)};
    return save;
}

// What every boss night that reached the boss's entry leaves, won or lost: the fee taken at 10 s,
// the side back to the survivalist Draco, no attempt spent, no level raised, no night counted.
void ExpectAfterTheEntry(const std::vector<Json>& fees, const Json& stats) {
    ASSERT_EQ(fees.size(), 1u);
    EXPECT_EQ(fees[0]["t"], 10000);
    EXPECT_EQ(fees[0]["boss"], "Noki");
    EXPECT_LT(fees[0]["cards"].get<int>(), 0);
    EXPECT_EQ(stats["CountBossCards"][0]["CountCard"], 10 + fees[0]["cards"].get<int>());
    EXPECT_EQ(stats["CurrentSurvivalist"], 1) << "Draco after the boss's entry";
    EXPECT_EQ(stats["CurrentBoss"], 0);
    EXPECT_EQ(stats["CountAttempt"], 3) << "no attempt spent";
    EXPECT_EQ(stats["CurrentLevelUser"], 1) << "no level raised";
    EXPECT_EQ(stats["CountNights"], 0) << "boss nights are not counted";
}

TEST_F(Nights, ABossNightChargesItsFeeAtTenSecondsNotBeforeAndIsWonWhenNoSurvivalistIsLeft) {
    WriteSave("left", BossNightSave());
    ASSERT_EQ(Play("left", "--boss-night --answer decline --seed 1", "wait 9\n"), 0) << Output("left");
    ASSERT_TRUE(First("left", "night_started"));
    EXPECT_EQ((*First("left", "night_started"))["scene"], "Level_8");
    EXPECT_FALSE(First("left", "boss_fee"));
    Json stats = Stats("left");
    EXPECT_EQ(stats["CountBossCards"][0]["CountCard"], 10) << "left at 9 s: no fee";
    EXPECT_EQ(stats["CurrentBoss"], 1);

    WriteSave("won", BossNightSave());
    ASSERT_EQ(Play("won", "--boss-night --answer decline --seed 1", "wait 640\n"), 0) << Output("won");
    auto started = First("won", "night_started");
    ASSERT_TRUE(started);
    EXPECT_EQ(*started, Json::parse(R"({"t":0,"event":"night_started","night":15,"side":"boss","scene":"Level_8","boss":"Noki"})"));
    EXPECT_EQ(Events("won", "agent_placed").size(), 6u);
    ExpectAfterTheEntry(Events("won", "boss_fee"), Stats("won"));
    // the bosses break in while the player's Noki waits at the spawn: the last sleeper's death wins
    auto killed = Events("won", "survivalist_killed");
    ASSERT_EQ(killed.size(), 6u) << Output("won");
    auto ended = Events("won", "night_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["win"], true);
    EXPECT_EQ(ended[0]["side"], "boss");
    EXPECT_EQ(ended[0]["t"], killed.back()["t"]) << "at once";
    EXPECT_LT(ended[0]["t"].get<int>(), kBossNightEndMs);
    EXPECT_EQ(ended[0]["rewards"], Json::parse(R"([{"reward":"memons","amount":2},{"reward":"rubies","amount":45}])"));
    EXPECT_EQ((*First("won", "result_window"))["win"], true);
    EXPECT_EQ(Stats("won")["CountRubies"], 45);
}

TEST_F(Nights, ABossNightIsLostByTimeAtItsLengthPlusTenWithTheFeeStillTaken) {
    UseDoorsNoBossBreaks();
    WriteSave("time", BossNightSave());
    ASSERT_EQ(Play("time", "--boss-night --answer decline --seed 1", "wait 640\n"), 0) << Output("time");
    ExpectAfterTheEntry(Events("time", "boss_fee"), Stats("time"));
    EXPECT_TRUE(Events("time", "survivalist_killed").empty());
    auto ended = Events("time", "night_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["t"], kBossNightEndMs) << "exactly the night's length x 60 + 10 s";
    EXPECT_EQ(ended[0]["win"], false);
    EXPECT_EQ(ended[0]["rewards"],
              Json::parse(R"([{"reward":"rubies","amount":)" + std::to_string(kBossNightRewardLose) + "}]"));
    auto window = First("time", "result_window");
    ASSERT_TRUE(window);
    EXPECT_EQ((*window)["win"], false);
    EXPECT_EQ((*window)["memon"], -1);
    EXPECT_EQ(Stats("time")["CountRubies"], kBossNightRewardLose);
}

TEST_F(Nights, ABossNightIsLostWhenThePlayersBossDiesAndSpendsNoAttempt) {
    UseDoorsNoBossBreaks();
    // Noki walks from its spawn to the door of room 1 and kicks it until the turrets inside
    // have taken its last life; the first seed that puts a sleeper (and so turrets) in room 1.
    const std::string script = "wait 10.5\njoystick 0 -1 1.5\njoystick 1 0 1.5\njoystick 0 1 0.5\nwait 600\n";
    auto seed = SeedWhere("death", BossNightSave(), "--boss-night --answer decline", script, "mine_boss_killed");
    ASSERT_TRUE(seed) << "no seed of 1 to 8 let the turrets kill the player's boss";
    ExpectAfterTheEntry(Events("death", "boss_fee"), Stats("death"));
    auto killed = First("death", "mine_boss_killed");
    auto ended = Events("death", "night_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["t"], (*killed)["t"]) << "at once";
    EXPECT_LT(ended[0]["t"].get<int>(), kBossNightEndMs);
    EXPECT_EQ(ended[0]["win"], false);
    EXPECT_EQ(ended[0]["rewards"],
              Json::parse(R"([{"reward":"rubies","amount":)" + std::to_string(kBossNightRewardLose) + "}]"));
    EXPECT_EQ((*First("death", "result_window"))["memon"], -1);
    EXPECT_FALSE(First("death", "night_timed_out"));
    EXPECT_EQ(Stats("death")["CountRubies"], kBossNightRewardLose);
}

TEST_F(Nights, TheSameSeedAndScriptGiveByteIdenticalRecordsAndSaves) {
    const std::string script = "wait 30\njoystick 1 0 2\nwait 20\nsave\n";
    ASSERT_EQ(Play("one", "--night 4 --answer decline --seed 9", script), 0) << Output("one");
    ASSERT_EQ(Play("two", "--night 4 --answer decline --seed 9", script), 0) << Output("two");
    const std::string record = ReadTextFile(RecordFile("one"));
    EXPECT_GT(Events("one").size(), 20u);
    EXPECT_EQ(record, ReadTextFile(RecordFile("two")));
    EXPECT_EQ(ReadTextFile(Data("one") / "userData.dat"), ReadTextFile(Data("two") / "userData.dat"));
    ASSERT_EQ(Play("three", "--night 4 --answer decline --seed 10", script), 0);
    EXPECT_NE(record, ReadTextFile(RecordFile("three")));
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
