/*
 * Reads the table of sprite names to emoji and finds the entry for a name, falling back to shorter
 * forms of it.
 */
#include "render/SpriteGlyphs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace nk {

std::map<std::string, std::string> SpriteGlyphs::LoadTable() {
    std::map<std::string, std::string> table;
    try {
        if (!Resources::TextExists(kTable)) return table;
        auto json = nlohmann::json::parse(Resources::LoadText(kTable));
        // A missing "glyphs" key throws and ends in the catch, leaving an empty table.
        for (const auto& [name, glyph] : json.at("glyphs").items())
            if (glyph.is_string() && !glyph.get<std::string>().empty()) table[name] = glyph.get<std::string>();
    } catch (const std::exception& e) {
        Log::Warning(Str("the sprite pictures table ", kTable, " is not read: ", e.what()));
        table.clear();
    }
    return table;
}

// Drops the last underscore part until a key matches: "a_b_c" tries "a_b_c", "a_b", then "a". A
// leading underscore ends the search, and no match returns an empty string.
std::string SpriteGlyphs::GlyphFor(const std::map<std::string, std::string>& table, const std::string& name) {
    std::string key = name;
    while (!key.empty()) {
        auto it = table.find(key);
        if (it != table.end()) return it->second;
        const size_t cut = key.rfind('_');
        if (cut == std::string::npos || cut == 0) break;
        key.resize(cut);
    }
    return {};
}

}  // namespace nk
