// Arena fights through the real binary, headless and recorded:
// `nightkeep --headless --arena --place --seed S --seconds N --record FILE`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/UserData.h"
#include "support/BinaryRun.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

// Keeps several named runs side by side, each in its own folder under one temporary folder that is
// removed at the end.
class ArenaBinary : public ::testing::Test {
protected:
    ArenaBinary() : dir(MakeTempFolder("nk-arena")) {}
    ~ArenaBinary() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Makes the run on first use and returns the same one afterwards, so saving, playing and
    // reading by one name act on the same folder. Adding other runs to the map leaves the
    // reference valid.
    BinaryRun& R(const std::string& run) { return runs.try_emplace(run, dir / run).first->second; }
    fs::path RecordFile(const std::string& run) { return R(run).RecordFile(); }

    // Five owned memons (the fewest a fight takes), all in the combat team.
    void WriteSave(const std::string& run) {
        UserData data;
        // The values rise with the number, so the five differ: the first has 70 health, 10 defense
        // and 11 damage, the fifth 110, 50 and 15. The same memon goes into both lists, with the
        // same Guid.
        for (int i = 1; i <= 5; ++i) {
            MemonData memon;
            memon.Number = i;
            memon.NumberTier = 1;
            memon.Hp = 60 + 10 * i;
            memon.Defense = 10 * i;
            memon.Dps = 10 + i;
            memon.Guid = "memon-" + std::to_string(i);
            data.MemonData.HasMemons.push_back(memon);
            data.MemonData.CombatTeam.push_back(memon);
        }
        R(run).WriteSave(data);
    }

    int Play(const std::string& run, const std::string& options) { return R(run).Run("--headless " + options); }
    // Joins both streams, so a failed check shows the whole output and a message is found in
    // either.
    std::string Output(const std::string& run) { return R(run).Output() + R(run).Errors(); }
    std::vector<Json> Events(const std::string& run) { return R(run).Events(); }

    fs::path dir;
    std::map<std::string, BinaryRun> runs;
};

TEST_F(ArenaBinary, APlacedSeededFightIsRecordedFromStartToEndAndTheSameTwice) {
    // Two folders with the same save and seed, so the records can differ only if the fight itself
    // does.
    for (const char* run : {"a", "b"}) {
        WriteSave(run);
        ASSERT_EQ(Play(run, "--arena --place --seed 5 --seconds 90"), 0) << Output(run);
    }
    const std::string first = ReadTextFile(RecordFile("a"));
    ASSERT_FALSE(first.empty()) << Output("a");
    // Compares the raw text, so the order of events, their times and the formatting must match
    // too.
    EXPECT_EQ(first, ReadTextFile(RecordFile("b")));

    const auto events = Events("a");
    ASSERT_FALSE(events.empty());
    const Json& start = events.front();
    EXPECT_EQ(start["event"], "fight_started");
    EXPECT_EQ(start["t"], 0);
    EXPECT_EQ(start["difficult"], "Easy");
    EXPECT_EQ(start["player"].size(), 5u);
    EXPECT_FALSE(start["bot"].empty());
    int ends = 0, shots = 0, damages = 0;
    for (const Json& e : events) {
        // A comparison adds 1 when true and 0 when false.
        ends += e["event"] == "fight_ended";
        shots += e["event"] == "shot";
        damages += e["event"] == "damage";
    }
    EXPECT_EQ(ends, 1);
    EXPECT_GT(shots, 0);
    EXPECT_GT(damages, 0);
    // The first damage lands 1.12 s after the start press.
    for (const Json& e : events)
        if (e["event"] == "damage") {
            // Event times are in milliseconds, so 1.12 s is 1120. Only the first damage is
            // checked; the count above makes sure there is one.
            EXPECT_EQ(e["t"], 1120);
            break;
        }
    for (const Json& e : events)
        if (e["event"] == "fight_ended") {
            EXPECT_TRUE(e["winner"] == "player" || e["winner"] == "bot") << e.dump();
            // A win must bring 20 cups and a loss 0; who wins is left open.
            EXPECT_EQ(e["cups"], e["winner"] == "player" ? 20 : 0);
        }
}

TEST_F(ArenaBinary, PlaceWithoutArenaIsAUsageError) {
    WriteSave("c");
    // Any status but 0 will do here; the message shows that the option was the reason.
    EXPECT_NE(Play("c", "--place --seconds 1"), 0);
    EXPECT_NE(Output("c").find("--place goes with --arena"), std::string::npos) << Output("c");
    // A night cannot be combined with the arena; only the failure is checked, not its message.
    EXPECT_NE(Play("c", "--arena --night 2 --seconds 1"), 0);
}

}  // namespace
}  // namespace nk
