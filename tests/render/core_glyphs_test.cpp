#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/core/Screen.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "render/OffscreenRenderer.h"
#include "render/SpriteGlyphs.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

TEST(SpriteGlyphs, ANameTakesItsOwnPictureElseTheOneOfItsShorterName) {
    const std::map<std::string, std::string> table{{"building_turret", "T"}, {"boss", "B"}, {"boss_noki", "N"}};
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
    for (size_t i = 0; i < 12; ++i) {
        const std::string glyph = SpriteGlyphs::GlyphFor(table, names[i]);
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
        if (r + g + b < 30) continue;
        if (r > 150 && g < 90 && b < 90) ++red;
        hues[(r / 64) * 16 + (g / 64) * 4 + b / 64]++;
    }
    EXPECT_GT(red, 2000) << "a red face";
    EXPECT_GE(hues.size(), 6u) << "a picture, not a flat shape";
}

}  // namespace
}  // namespace nk
