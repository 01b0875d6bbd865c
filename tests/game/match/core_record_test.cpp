/*
 * Checks a log of night events, written as one JSON object per line, and a service that answers
 * windows in place of the player. Both are fetched from the engine with Local for set-up, while
 * events and questions go through static calls that reach the same instance. A record is opened
 * first, then told that the night begins, which sets its time to zero; after it is closed, further
 * events are dropped. Answers come in a later frame and depend on the asking component still being
 * alive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "game/match/NightAnswers.h"
#include "game/match/NightRecord.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// Line ends are stripped by getline. A file that cannot be opened gives an empty list, so a
// comparison fails instead of the test crashing.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(NightRecord, WritesOneLinePerEventWithGameTimeSinceTheNightBegan) {
    GameHarness game;
    auto& record = game.GetEngine().Local<NightRecord>();
    const auto file = game.DataDir() / "night.jsonl";
    std::string error;
    ASSERT_TRUE(record.Open(file.string(), error)) << error;
    // Without the reset in BeginNight these 3 s would give the first event a time of 3000 instead
    // of 0.
    game.Advance(3);  // before the night: the menu
    record.BeginNight();
    NightRecord::Event("night_started", {{"night", 3}, {"side", "survivalist"}});
    game.Advance(10);
    NightRecord::Event("boss_spawned", {{"boss", "Noki"}});
    // 12 * 0.02 s = 240 ms, so the last event is stamped 10000 + 240 = 10240.
    game.Frames(12);  // a fixed step of 0.02 s each
    NightRecord::Event("all_bosses_killed");
    record.Close();
    NightRecord::Event("after_close");
    // Comparing whole lists also checks the order and the number of lines, so the event sent after
    // Close would show up as a fourth line.
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{
                                   R"({"t": 0, "event": "night_started", "night": 3, "side": "survivalist"})",
                                   R"({"t": 10000, "event": "boss_spawned", "boss": "Noki"})",
                                   R"({"t": 10240, "event": "all_bosses_killed"})",
                               }));
}

TEST(NightRecord, WritesNothingUnlessOpenedAndSaysWhyAFileCannotBeWritten) {
    GameHarness game;
    EXPECT_FALSE(NightRecord::Enabled());
    NightRecord::Event("door_damaged", {{"room", 1}});  // no record: nothing, no error
    auto& record = game.GetEngine().Local<NightRecord>();
    std::string error;
    // The parent folder does not exist, so opening fails; the error has to name the path, and the
    // record stays disabled.
    EXPECT_FALSE(record.Open((game.DataDir() / "no-such-folder" / "night.jsonl").string(), error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    EXPECT_FALSE(NightRecord::Enabled());
}

// In the second case the name ends in byte 0xFF, which is not valid UTF-8. It comes out as EF BF
// BD, the replacement character U+FFFD, so the line remains valid JSON.
TEST(NightRecord, KeepsFieldsInTheOrderGivenAndNeverLetsThemHideTimeOrName) {
    const NightRecord::Fields nested{{"reward", "rubies"}, {"amount", 5}};
    // The time and name passed to Line win: the fields "t": 7 and "event": "x" are left out, while
    // "win" and "rewards" keep their order.
    EXPECT_EQ(NightRecord::Line(42, "night_ended",
                                {{"win", true}, {"t", 7}, {"event", "x"}, {"rewards", NightRecord::Fields::array({nested})}}),
              R"({"t": 42, "event": "night_ended", "win": true, "rewards": [{"reward": "rubies", "amount": 5}]})");
    // a text the game got wrong is kept readable, never thrown on; quotes and ends of line escaped
    EXPECT_EQ(NightRecord::Line(0, "agent_placed", {{"name", "a\"b\n\xff"}, {"empty", NightRecord::Fields::object()}}),
              "{\"t\": 0, \"event\": \"agent_placed\", \"name\": \"a\\\"b\\n\xEF\xBF\xBD\", \"empty\": {}}");
}

TEST(NightAnswers, AnswersAWindowInALaterFrameOnlyWhileItLives) {
    GameHarness game;
    auto& answers = game.GetEngine().Local<NightAnswers>();
    auto& window = GameObject::Create("Window")->AddComponent<Component>();
    int asked = 0;
    NightAnswers::Ask(window, [&](NightAnswer) { ++asked; });
    game.Frames(2);
    EXPECT_EQ(asked, 0) << "no answer given: the window waits for the player";

    answers.SetAnswer(NightAnswer::Decline);
    NightAnswer seen = NightAnswer::None;
    NightAnswers::Ask(window, [&](NightAnswer answer) { seen = answer; });
    // The callback must not run inside Ask, since the window that asks may still be setting itself
    // up.
    EXPECT_EQ(seen, NightAnswer::None) << "not inside the window's own opening";
    game.Frames(2);
    EXPECT_EQ(seen, NightAnswer::Decline);

    auto& closed = GameObject::Create("Closed")->AddComponent<Component>();
    // This shares its counter with the first question, so the final zero also shows that an answer
    // set later does not reach a window that had asked before. The window is destroyed in the same
    // frame, and the 2 s that follow leave time for a pending answer to arrive.
    NightAnswers::Ask(closed, [&](NightAnswer) { ++asked; }, 1.0);
    Destroy(&closed.gameObject());
    game.Advance(2);
    EXPECT_EQ(asked, 0) << "a window closed before its answer is not answered";
}

// Matching is exact and case-sensitive. A text that does not match gives nullopt rather than
// NightAnswer::None, so a wrong word can be told apart from having no answer.
TEST(NightAnswers, ParsesOnlyTheTwoAnswers) {
    EXPECT_EQ(NightAnswers::Parse("accept"), NightAnswer::Accept);
    EXPECT_EQ(NightAnswers::Parse("decline"), NightAnswer::Decline);
    EXPECT_EQ(NightAnswers::Parse("Accept"), std::nullopt);
    EXPECT_EQ(NightAnswers::Parse(""), std::nullopt);
}

}  // namespace
}  // namespace nk
