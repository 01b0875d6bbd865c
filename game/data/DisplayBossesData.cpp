/*
 * Loads the boss art list from JSON and looks entries up by boss type. Load reads the text and
 * hands it to FromJson, which returns a complete list or throws; lookups then scan that list in
 * file order.
 */
#include "game/data/DisplayBossesData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/EnumNames.h"

namespace nk {

// The reference points into Bosses, so adding or removing entries can leave it dangling.
const DisplayBossData& DisplayBossesData::GetDisplayData(TypeBoss type) const {
    // Calling front() on an empty vector is undefined, so this check must stay ahead of the
    // fallback.
    if (Bosses.empty()) throw std::logic_error("the boss display list is empty");
    for (const auto& entry : Bosses)
        if (entry.BossType == type) return entry;
    return Bosses.front();
}

std::shared_ptr<DisplayBossesData> DisplayBossesData::Load(const std::string& assetPath) {
    return FromJson(Resources::LoadText(assetPath), assetPath);
}

std::shared_ptr<DisplayBossesData> DisplayBossesData::FromJson(const std::string& text,
                                                               const std::string& source) {
    auto data = std::make_shared<DisplayBossesData>();
    try {
        auto root = nlohmann::json::parse(text);
        // A missing "Bosses" key throws, while a missing art field in an entry only leaves an
        // empty string.
        for (const auto& item : root.at("Bosses")) {
            DisplayBossData entry;
            std::string typeName = item.value("BossType", std::string("None"));
            auto type = EnumNames::ParseTypeBoss(typeName);
            // One misspelled type rejects the whole file; an entry with no type at all is read as
            // None.
            if (!type) throw std::runtime_error(Str("unknown boss type \"", typeName, "\""));
            entry.BossType = *type;
            entry.Object = item.value("Object", std::string());
            entry.IconFace = item.value("IconFace", std::string());
            entry.IconAll = item.value("IconAll", std::string());
            entry.AnimationDisplay = item.value("AnimationDisplay", std::string());
            entry.AnimationDisplayUI = item.value("AnimationDisplayUI", std::string());
            data->Bosses.push_back(std::move(entry));
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(Str("boss display data \"", source, "\": ", e.what()));
    }
    return data;
}

}  // namespace nk
