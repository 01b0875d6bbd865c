/*
 * Checks that sprite names lead to pictures, from the lookup alone up to whole nights. The first
 * tests query GlyphFor on a small table and on the loaded one, and the next draws one boss
 * offscreen and counts its colours. The last plays two nights and gathers names through
 * WithoutAPicture, whose `seen` set is shared by all its calls so that a name is judged once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "render/OffscreenRenderer.h"
#include "render/SpriteGlyphs.h"
#include "game/match/NightLaunch.h"
#include "support/GameApp.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

TEST(SpriteGlyphs, ANameTakesItsOwnPictureElseTheOneOfItsShorterName) {
    const std::map<std::string, std::string> table{{"building_turret", "T"}, {"boss", "B"}, {"boss_noki", "N"}};
    // The longest match wins: "boss_noki_full" takes "boss_noki" rather than "boss", while
    // "boss_mara_face" has only "boss" to fall back on. Shortening never works the other way, so
    // "building" stays empty although "building_turret" is in the table.
    const std::pair<const char*, const char*> cases[] = {
        {"building_turret", "T"}, {"building_turret_3", "T"}, {"boss_noki_full", "N"}, {"boss_mara_face", "B"},
        {"floor_tile", ""},       {"", ""},                   {"_", ""},               {"building", ""},
    };
    for (const auto& [name, glyph] : cases) EXPECT_EQ(SpriteGlyphs::GlyphFor(table, name), glyph) << name;
}

TEST(SpriteGlyphs, EveryCharacterAndNightItemHasAPicture) {
    const auto table = SpriteGlyphs::LoadTable();
    const std::vector<std::string> names = {
        "survivalist_draco_full", "survivalist_rennie_full", "survivalist_jay_full", "survivalist_muzzle_full",
        "survivalist_boogie_full", "survivalist_penny_full", "boss_noki_full",       "boss_mara_full",
        "boss_mason_full",        "boss_ven_full",          "boss_freddie_full",    "boss_doriskersh_full",
        "bed",                    "door",                   "building_turret_1",    "building_bed_4",
        "building_door_10",       "icon_coin",              "icon_energy",          "icon_rubies",
    };
    for (const auto& name : names) EXPECT_FALSE(SpriteGlyphs::GlyphFor(table, name).empty()) << name;
    // each playable character is told apart by its picture
    std::map<std::string, std::string> seen;
    // The first twelve names are the six survivalists and the six bosses. Keep them in front when
    // adding names, since this bound picks them by position.
    for (size_t i = 0; i < 12; ++i) {
        const std::string glyph = SpriteGlyphs::GlyphFor(table, names[i]);
        // emplace leaves the map alone when the glyph is already there, so on failure seen[glyph]
        // still names the character that took it first.
        EXPECT_TRUE(seen.emplace(glyph, names[i]).second) << names[i] << " looks like " << seen[glyph];
    }
}

TEST(SpriteGlyphs, ABossIsDrawnAsItsColourPictureNotAShape) {
    if (!std::filesystem::exists(SpriteGlyphs::kEmojiFont)) GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
    GameHarness game;
    auto& cameraObject = *GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition(Vector3{0, 0, -10});
    cameraObject.AddComponent<Camera>(2.0f).SetBackgroundColor(Color::Rgb(0, 0, 0));
    auto& boss = GameObject::Create("Boss")->AddComponent<SpriteRenderer>("boss_noki_full", Vector2{3, 3});
    boss.SetPlaceholder(false);
    game.Frames(1);
    OffscreenRenderer offscreen(200, 200);
    ASSERT_TRUE(offscreen.Ok());
    offscreen.Draw();
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(offscreen.ReadRgba(width, height, rgba));
    // Noki's picture is an ogre's red face with yellow horns and white teeth: many colours, where a
    // stand-in shape would be one.
    std::map<int, int> hues;
    int red = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
        // Skips the black background and pixels close to it, so they count neither as red nor as a
        // hue.
        if (r + g + b < 30) continue;
        if (r > 150 && g < 90 && b < 90) ++red;
        // Each channel is cut into four steps of 64 and the three steps form one key from 0 to 63:
        // (200, 40, 30) gives 3 * 16 + 0 * 4 + 0 = 48. Small differences in shade therefore mostly
        // share a key.
        hues[(r / 64) * 16 + (g / 64) * 4 + b / 64]++;
    }
    // The picture has 200 * 200 = 40000 pixels, so this asks for more than 5 % of them to be red.
    EXPECT_GT(red, 2000) << "a red face";
    EXPECT_GE(hues.size(), 6u) << "a picture, not a flat shape";
}

}  // namespace
}  // namespace nk

namespace nk {
namespace {

// Floors, walls, bars and the UI's panels and buttons are meant as plain rounded shapes.
bool PlainShape(const std::string& name) {
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
    auto ends = [&](const std::string& e) {
        // The size check comes first because the subtraction would wrap around for a name shorter
        // than the ending.
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    // "room_floor" is listed whole because the "floor" prefix does not cover it.
    return starts("ui_") || starts("floor") || starts("wall") || name == "room_floor" || ends("_back") ||
           ends("_fill");
}

// Every sprite a night shows that has neither an image file nor a picture in the table (and so
// would be drawn as a coloured box); `seen` gathers every name looked at.
std::set<std::string> WithoutAPicture(std::set<std::string>& seen) {
    const auto table = SpriteGlyphs::LoadTable();
    const auto images = Resources::AssetsDir() / "images";
    std::set<std::string> missing;
    auto check = [&](const std::string& name) {
        // A name seen in an earlier call is skipped, so a missing picture is reported only by the
        // call that first meets it. The caller has to collect the results of all calls.
        if (name.empty() || !seen.insert(name).second) return;
        if (std::filesystem::exists(images / (name + ".png"))) return;
        if (!PlainShape(name) && SpriteGlyphs::GlyphFor(table, name).empty()) missing.insert(name);
    };
    // Inactive objects are passed over without entering `seen`, so their names are still checked
    // if a later look finds them active.
    for (SpriteRenderer* sprite : GameObject::FindObjectsOfType<SpriteRenderer>(false))
        if (sprite->gameObject().ActiveInHierarchy()) check(sprite->Sprite());
    for (Image* image : GameObject::FindObjectsOfType<Image>(false))
        if (image->gameObject().ActiveInHierarchy()) check(image->Sprite());
    return missing;
}

TEST(SpriteGlyphs, EverythingANightShowsIsAPictureNotABox) {
    std::set<std::string> seen, missing;
    auto look = [&] {
        auto found = WithoutAPicture(seen);
        missing.insert(found.begin(), found.end());
    };
    {
        GameApp app({}, 20);
        app.Harness().LoadScene("Menu");
        app.Harness().Advance(1);
        NightLaunch::StartSurvivalistNight(app.GetEngine(), 3);
        double last = 0;
        for (double t : {0.5, 5.0, 12.0, 30.0, 60.0}) {
            // The times count from the start of the night while Advance takes a step, so the steps
            // are 0.5, 4.5, 7, 18 and 30 seconds.
            app.Harness().Advance(t - last);
            last = t;
            look();
        }
    }
    {
        // The block above has ended, so the first game is gone before this one is built.
        GameApp app({}, 2);
        app.Harness().LoadScene("Menu");
        app.Harness().Advance(1);
        NightLaunch::StartBossNight(app.GetEngine());
        for (int i = 0; i < 6; ++i) {
            app.Harness().Advance(8);
            look();
        }
    }
    std::string all;
    for (const auto& name : seen) all += " " + name;
    // Guards against an empty pass: if the nights showed nothing, `missing` would be empty too.
    // Plain shapes count here as well.
    EXPECT_GT(seen.size(), 20u) << all;
    std::string names;
    for (const auto& name : missing) names += " " + name;
    EXPECT_TRUE(missing.empty()) << "drawn as boxes:" << names;
}

}  // namespace
}  // namespace nk
