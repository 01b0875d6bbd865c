/*
 * Checks the loading of house layouts and of the list that gives each night its house. Shipped
 * files must load and grow with the nights; then tables of cases each damage a copy of the
 * cottage's JSON, parse it and look for the expected words in the LevelLayoutError. Some cases
 * edit the parsed JSON, while others edit the raw text, because a parsed document could not carry
 * their numbers or NUL bytes. The LevelsFile tests point the assets folder at a temporary one to
 * feed in a levels.json of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "game/match/LevelLayout.h"
#include "game/match/LevelLayoutError.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

using Json = nlohmann::json;

TEST(LevelLayouts, EveryNightHasAHouseThatLoadsAndHousesGrowWithTheNights) {
    GameHarness game;
    auto levels = LevelLayout::Levels();
    ASSERT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::set<std::string> houses;
    size_t previousRooms = 0;
    for (int level : levels) {
        SCOPED_TRACE(level);
        LevelLayout layout = LevelLayout::ForLevel(level);
        houses.insert(layout.Name());
        // Two nights may share a house, so equal room counts pass here; the strict growth is asked
        // for only between the first and the last night.
        EXPECT_GE(layout.Rooms().size(), previousRooms);
        previousRooms = layout.Rooms().size();
        ASSERT_NE(layout.FindRoom(4), nullptr);
        // The match camera zooms to a size of 7: a room of about 6 by 5 fits its view.
        EXPECT_LE(layout.Rooms().front().collider.width, 7);
    }
    EXPECT_GE(houses.size(), 3u);
    EXPECT_GT(LevelLayout::ForLevel(8).Rooms().size(), LevelLayout::ForLevel(1).Rooms().size());
    EXPECT_THROW(LevelLayout::ForLevel(9), LevelLayoutError);
}

// One rule broken at a time in a copy of a shipped house: each is refused, naming what and where.
struct BrokenCase {
    const char* name;
    // Edits a copy of the parsed house in place.
    std::function<void(Json&)> breakIt;
    // Looked for as a part of the error text, so a case may leave out the file name at the front.
    const char* message;
};

TEST(LevelLayouts, ABrokenLayoutIsRefusedWithItsMessage) {
    GameHarness game;
    const std::string text = Resources::LoadText("levels/cottage.json");
    const Json good = Json::parse(text);
    // The untouched text must parse first; otherwise a refusal below would not prove that the edit
    // caused it.
    ASSERT_NO_THROW(LevelLayout::Parse(text, "fixture.json"));
    const BrokenCase cases[] = {
        {"a gap in the numbers", [](Json& j) { j["rooms"][2]["number"] = 9; },
         "fixture.json: rooms: room numbers must run from 1 without gaps; 3 is missing"},
        {"a number twice", [](Json& j) { j["rooms"][1]["number"] = 1; },
         "rooms: room number 1 is used twice"},
        {"too few rooms", [](Json& j) { j["rooms"].erase(5); }, "rooms: 5 rooms; a house needs at least 6"},
        {"a bed outside its room",
         [](Json& j) {
             // The position is the bed's centre while the message gives its lower corner and size:
             // 2 - 1.2 / 2 = 1.4 and 2 - 1.8 / 2 = 1.1.
             j["rooms"][0]["bed"]["position"] = {2, 2};
         },
         "room 1: bed [1.4, 1.1, 1.2, 1.8] is not inside the room collider"},
        {"a door trigger that stops at the door",
         [](Json& j) {
             // The outer side is the one with the smaller y. The trigger's edge at 8.7 is 0.2
             // beyond the door's face, which puts that face at 8.9.
             j["rooms"][0]["door"]["trigger"] = {7.0, 8.7, 1.6, 0.7};
         },
         "room 1: door trigger [7, 8.7, 1.6, 0.7] reaches 0.2 beyond the door's outer face; it must reach "
         "0.5"},
        {"a door trigger narrower than the doorway",
         [](Json& j) {
             // From y 8.1 the trigger reaches 0.8 beyond the face at 8.9, more than the 0.5 asked
             // for, so only its width of 0.8 is at fault.
             j["rooms"][0]["door"]["trigger"] = {7.4, 8.1, 0.8, 1.3};
         },
         "room 1: door trigger [7.4, 8.1, 0.8, 1.3] does not span the doorway"},
        {"a front point inside the room",
         [](Json& j) {
             j["rooms"][0]["door"]["front"] = {7.8, 12};
         },
         "room 1: door front point (7.8, 12) is not beyond the door's outer face"},
        {"a front point in a wall",
         [](Json& j) {
             // This y is on the outer side of the door, so the point passes the rule of the case
             // above and fails on the floor instead.
             j["rooms"][0]["door"]["front"] = {7.8, 0.3};
         },
         "room 1: door front point (7.8, 0.3) is not on walkable floor"},
        {"too few tiles",
         [](Json& j) {
             // The array closes up after each erase, so index 0 four times takes the first four
             // tiles. The 6 left in the message mean that the room had 10.
             for (int i = 0; i < 4; ++i) j["rooms"][3]["tiles"].erase(0);
         },
         "room 4: 6 floor tiles; a room needs at least 8"},
        {"tiles on each other", [](Json& j) { j["rooms"][1]["tiles"][1] = j["rooms"][1]["tiles"][0]; },
         "room 2: tile 2 at (11.95, 10.6) overlaps tile 1"},
        {"a tile under the bed",
         [](Json& j) {
             j["rooms"][0]["tiles"][0] = {7.8, 13.4};
         },
         "room 1: tile 1 at (7.8, 13.4) overlaps the bed"},
        {"a room collider in the wall",
         [](Json& j) {
             j["rooms"][0]["collider"] = {4.9, 9.5, 6.2, 4.8};
         },
         "room 1: collider [4.9, 9.5, 6.2, 4.8] overlaps wall"},
        {"a room collider over the door's approach",
         [](Json& j) {
             // Moves the bottom edge down by one to 8.5 and keeps the top at 14.3 (8.5 + 5.8), so
             // the collider now crosses the door's outer face at 8.9.
             j["rooms"][0]["collider"] = {4.9, 8.5, 5.8, 5.8};
             // One wall at the bottom edge replaces the rest, so that the lowered collider meets
             // no wall and the approach rule is the one that answers.
             j["walls"] = Json::array({{0, 0, 24, 0.4}});
         },
         "room 1: collider [4.9, 8.5, 5.8, 5.8] reaches the door's outer approach"},
        {"an into-room trigger outside",
         [](Json& j) {
             j["rooms"][0]["intoRoom"] = {5.1, 7.0, 5.4, 4.1};
         },
         "room 1: into-room trigger [5.1, 7, 5.4, 4.1] is not inside the room collider"},
        {"no boss spawner", [](Json& j) { j["spawners"] = Json::array(); },
         "spawners: a house needs at least one boss spawner"},
        {"a spawn point in a room",
         [](Json& j) {
             j["respawnBoss"] = {7.8, 12};
         },
         "RespawnBoss (7.8, 12) is inside room 1"},
        {"a spawn point off the floor",
         [](Json& j) {
             // An x of 40 is well past the 24 that the bottom wall in these cases spans.
             j["respawnSurvivalist"] = {40, 7};
         },
         "RespawnSurvivalist (40, 7) is not on walkable floor"},
        {"a spawn point missing", [](Json& j) { j.erase("respawnSurvivalist"); },
         "missing \"respawnSurvivalist\""},
        {"a wall with no area",
         [](Json& j) {
             j["walls"][0] = {0, 0, 24, 0};
         },
         "walls[0]: [0, 0, 24, 0] has no area"},
        {"no camera size", [](Json& j) { j["camera"]["size"] = 0; }, "camera: size 0 must be positive"},
        {"a tile that is not a point", [](Json& j) { j["rooms"][2]["tiles"][3] = "here"; },
         "rooms[2].tiles[3]: expected [x, y]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the edits from piling up.
        Json broken = good;
        c.breakIt(broken);
        try {
            LevelLayout::Parse(broken.dump(), "fixture.json");
            // Reached only when Parse did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const LevelLayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Text that breaks off must come out as a LevelLayoutError too, not as the JSON library's own
    // exception.
    EXPECT_THROW(LevelLayout::Parse("{ \"name\": ", "fixture.json"), LevelLayoutError);
}

// Numbers a float or an int cannot hold, and NUL bytes, as the text of a file can have them.
struct RawCase {
    const char* name;
    std::string from, to;  // the first `from` in cottage.json becomes `to`; an empty `from` appends
    const char* message;
};

TEST(LevelLayouts, NumbersOutOfRangeAndNulBytesAreLayoutErrorsNamingTheFileAndField) {
    GameHarness game;
    const std::string text = Resources::LoadText("levels/cottage.json");
    // Both must match the file's text exactly, spaces included. The comma after the 1 keeps the
    // search from stopping at a number such as 10.
    const std::string tile = "\"tileSize\": 1.0", room = "\"number\": 1,";
    // The integers are picked for what they would become if cut to 32 bits: 4294967297 and
    // -4294967295 both turn into 1, a valid room number, and the largest unsigned value into -1.
    // 1e39 fits a double but not a float, 1e999 neither. The string with the NUL is given its
    // length, since a plain C string would end at that first byte.
    const RawCase cases[] = {
        {"a tile size past a double", tile, "\"tileSize\": 1e999", "fixture.json: a number is out of range"},
        {"a tile size past a float", tile, "\"tileSize\": 1e39", "fixture.json: tileSize: 1e+39 is out of range"},
        {"a room number past an int", room, "\"number\": 4294967297,",
         "fixture.json: rooms[0].number: 4294967297 is out of range"},
        {"a room number below an int", room, "\"number\": -4294967295,",
         "fixture.json: rooms[0].number: -4294967295 is out of range"},
        {"the largest unsigned room number", room, "\"number\": 18446744073709551615,",
         "fixture.json: rooms[0].number: 18446744073709551615 is out of range"},
        {"junk after a NUL", "", std::string("\0{\"junk\": 1}", 13),
         "fixture.json: not valid JSON: a NUL byte at offset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string broken = text;
        // With an empty `from` the position is the end of the text and zero characters are
        // replaced, which appends `to`.
        size_t at = c.from.empty() ? broken.size() : broken.find(c.from);
        // Stops with a clear failure if the cottage no longer holds the text; replace would throw
        // on npos.
        ASSERT_NE(at, std::string::npos);
        broken.replace(at, c.from.size(), c.to);
        try {
            LevelLayout::Parse(broken, "fixture.json");
            ADD_FAILURE() << "accepted";
        } catch (const LevelLayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// levels.json in a folder of its own, standing in for the shipped assets.
class LevelsFile : public ::testing::Test {
protected:
    // The old assets folder is read before SetAssetsDir changes it, so the destructor can put it
    // back.
    LevelsFile() : _assets(Platform::AssetsDir()), _folder(MakeTempFolder("nk-levels")) {
        std::filesystem::create_directories(_folder / "levels");
        Platform::SetAssetsDir(_folder);
    }
    ~LevelsFile() override {
        // Restored before the temporary folder is deleted, so the platform is not left pointing at
        // a folder that is gone.
        Platform::SetAssetsDir(_assets);
        std::filesystem::remove_all(_folder);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it.
    void Write(const std::string& json) { std::ofstream(_folder / "levels" / "levels.json") << json; }

private:
    std::filesystem::path _assets, _folder;
};

TEST_F(LevelsFile, ANightPastAnIntIsRefusedNotReadAsAnother) {
    // Cut to 32 bits this level would be 1, which is why night 1 is asked for below: it must throw
    // and not yield the cottage.
    Write(R"({"levels": [{"level": 4294967297, "house": "cottage.json"}]})");
    try {
        LevelLayout::Levels();
        ADD_FAILURE() << "accepted";
    } catch (const LevelLayoutError& e) {
        EXPECT_STREQ(e.what(), "levels/levels.json: levels[0].level: 4294967297 is out of range");
    }
    EXPECT_THROW(LevelLayout::HouseFileOfLevel(1), LevelLayoutError);
}

TEST_F(LevelsFile, AHouseNameWithANulIsNoFileName) {
    // In a raw string the backslash stays, so the JSON itself is valid and the NUL appears only
    // when the name is decoded. Handled as a C string, the name would end early and read as
    // cottage.json.
    Write(R"({"levels": [{"level": 1, "house": "cottage.json\u0000.txt"}]})");
    EXPECT_THROW(LevelLayout::HouseFileOfLevel(1), LevelLayoutError);
}

TEST(LevelLayouts, LevelsNameOnlyHouseFilesBesideThem) {
    GameHarness game;
    EXPECT_EQ(LevelLayout::HouseFileOfLevel(1), "levels/cottage.json");
    EXPECT_EQ(LevelLayout::HouseFileOfLevel(8), "levels/mansion.json");
}

}  // namespace
}  // namespace nk
