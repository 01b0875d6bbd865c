#include "game/data/TranslateServiceData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/DeviceLanguage.h"

namespace nk {

TranslateServiceData TranslateServiceData::Load(const std::string& relativePath) {
    return FromJson(Resources::LoadText(relativePath), relativePath);
}

TranslateServiceData TranslateServiceData::FromJson(const std::string& json, const std::string& assetName) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(Str("\"", assetName, "\" is not valid JSON: ", e.what()));
    }
    const auto list = document.find("LanguageDatas");
    if (!document.is_object() || list == document.end() || !list->is_array())
        throw std::runtime_error(Str("\"", assetName, "\" has no list \"LanguageDatas\""));

    TranslateServiceData data;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        auto fail = [&](const std::string& why) {
            return std::runtime_error(Str("\"", assetName, "\" LanguageDatas[", i, "]: ", why));
        };
        if (!entry.is_object()) throw fail("not an object");
        LanguageData language;
        auto text = entry.find("TextTranslate");
        if (text == entry.end() || !text->is_string()) throw fail("\"TextTranslate\" must name a text asset");
        language.TextTranslate = Resources::LoadText(text->get<std::string>());

        auto system = entry.find("SystemLanguage");
        if (system != entry.end() && system->is_number_integer()) {
            int value = system->get<int>();
            if (value < 0 || value > static_cast<int>(SystemLanguage::Unknown))
                throw fail(Str("\"SystemLanguage\" ", value, " is not a system language"));
            language.SystemLanguage = static_cast<SystemLanguage>(value);
        } else if (system != entry.end() && system->is_string()) {
            // names are case-insensitive here, so the lookup shares the device-language table
            std::string name = system->get<std::string>();
            language.SystemLanguage = DeviceLanguage::FromLocale(name);
            if (language.SystemLanguage == SystemLanguage::Unknown && name != "Unknown")
                throw fail(Str("\"SystemLanguage\" \"", name, "\" is not a system language"));
        } else {
            throw fail("\"SystemLanguage\" is missing");
        }
        auto name = entry.find("NameLanguage");
        if (name != entry.end() && name->is_string()) language.NameLanguage = name->get<std::string>();
        data.LanguageDatas.push_back(std::move(language));
    }
    return data;
}

}  // namespace nk
