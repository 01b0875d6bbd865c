#pragma once
#include <map>
#include <string>

namespace nk {

// The pictures of sprite names that have no image file: a colour emoji each, from
// assets/data/SpriteGlyphs.json, drawn from Noto Color Emoji.
class SpriteGlyphs {
public:
    static constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    static constexpr const char* kTable = "data/SpriteGlyphs.json";

    // The table's glyph for a name: the name itself, else the name less its trailing "_part"s
    // ("building_turret_3" takes "building_turret"'s); empty when none.
    static std::string GlyphFor(const std::map<std::string, std::string>& table, const std::string& name);
    // Reads the table; an unreadable one is logged and gives no glyphs.
    static std::map<std::string, std::string> LoadTable();
};

}  // namespace nk
