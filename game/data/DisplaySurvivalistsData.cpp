/*
 * Reads the survivalist art from JSON and serves it by type. Load fetches the asset text, FromJson
 * turns it into a list or throws, and GetDisplayData searches the result from the front, so the
 * order of the file decides both duplicates and the fallback.
 */
#include "game/data/DisplaySurvivalistsData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/EnumNames.h"

namespace nk {

// Returns a reference into Survivalists, valid only while that vector is not changed.
const DisplaySurvivalistData& DisplaySurvivalistsData::GetDisplayData(SurvivalistType type) const {
    if (Survivalists.empty()) throw std::logic_error("the survivalist display list is empty");
    for (const auto& entry : Survivalists)
        if (entry.SurvivalistType == type) return entry;
    // A type without art gets the first entry, so the file's first survivalist doubles as the
    // default look.
    return Survivalists.front();
}

std::shared_ptr<DisplaySurvivalistsData> DisplaySurvivalistsData::Load(const std::string& assetPath) {
    return FromJson(Resources::LoadText(assetPath), assetPath);
}

std::shared_ptr<DisplaySurvivalistsData> DisplaySurvivalistsData::FromJson(const std::string& text,
                                                                           const std::string& source) {
    auto data = std::make_shared<DisplaySurvivalistsData>();
    try {
        auto root = nlohmann::json::parse(text);
        // The list itself is required: at() throws when the key is missing.
        for (const auto& item : root.at("Survivalists")) {
            DisplaySurvivalistData entry;
            std::string typeName = item.value("SurvivalistType", std::string("None"));
            auto type = EnumNames::ParseSurvivalistType(typeName);
            // An unknown name stops the load instead of being skipped; a missing name becomes
            // "None", which parses.
            if (!type) throw std::runtime_error(Str("unknown survivalist type \"", typeName, "\""));
            entry.SurvivalistType = *type;
            entry.Object = item.value("Object", std::string());
            entry.IconFace = item.value("IconFace", std::string());
            entry.IconAll = item.value("IconAll", std::string());
            entry.ImageOnBed = item.value("ImageOnBed", std::string());
            entry.DisplayAnimation = item.value("DisplayAnimation", std::string());
            entry.DisplayAnimationUI = item.value("DisplayAnimationUI", std::string());
            data->Survivalists.push_back(std::move(entry));
        }
    } catch (const std::exception& e) {
        // Puts the source in front of the message, so a JSON error tells which text it came from.
        throw std::runtime_error(Str("survivalist display data \"", source, "\": ", e.what()));
    }
    return data;
}

}  // namespace nk
