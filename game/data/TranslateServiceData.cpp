/*
 * Reads the JSON list of languages and loads the text asset of each while walking it, so the
 * result holds the texts themselves rather than their paths. Load fetches the JSON and FromJson
 * checks it. The first bad entry throws, so a caller gets the whole list in file order or nothing.
 */
#include "game/data/TranslateServiceData.h"

#include <cstdint>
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
    // The JSON reader takes a NUL for the end of the text and would ignore what follows it.
    if (auto nul = json.find('\0'); nul != std::string::npos)
        throw std::runtime_error(Str("\"", assetName, "\" is not valid JSON: a NUL byte at offset ", nul));
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as a runtime_error so that the message names the asset, which the parser does
        // not know.
        throw std::runtime_error(Str("\"", assetName, "\" is not valid JSON: ", e.what()));
    }
    const auto list = document.find("LanguageDatas");
    // On a document that is not an object, find returns end(), so a top-level array is turned away
    // here too. The test against end() must stay ahead of is_array(), which dereferences the
    // iterator.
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
        const std::string& textPath = text->get_ref<const std::string&>();
        // A path is opened as a C string: with a NUL in it another file would be read.
        if (textPath.find('\0') != std::string::npos) throw fail("\"TextTranslate\" holds a NUL byte");
        language.TextTranslate = Resources::LoadText(textPath);

        auto system = entry.find("SystemLanguage");
        // Unsigned values count as integers here as well. A number written as 1.0 is a float and
        // ends in the last branch, which throws.
        if (system != entry.end() && system->is_number_integer()) {
            // Compared in 64 bits: 4294967297 must not pass as 1.
            const bool negative = !system->is_number_unsigned() && system->get<int64_t>() < 0;
            // Accepts 0 up to and including the value of Unknown. With that bound checked, the
            // narrowing to int below cannot change the number.
            if (negative || system->get<uint64_t>() > static_cast<uint64_t>(SystemLanguage::Unknown))
                throw fail(Str("\"SystemLanguage\" ", system->dump(), " is not a system language"));
            language.SystemLanguage = static_cast<SystemLanguage>(system->get<int>());
        } else if (system != entry.end() && system->is_string()) {
            // names are case-insensitive here, so the lookup shares the device-language table
            std::string name = system->get<std::string>();
            language.SystemLanguage = DeviceLanguage::FromLocale(name);
            // FromLocale returning Unknown counts as a failed lookup unless the entry is spelled
            // exactly "Unknown", which is a legal choice.
            if (language.SystemLanguage == SystemLanguage::Unknown && name != "Unknown")
                throw fail(Str("\"SystemLanguage\" \"", name, "\" is not a system language"));
        } else {
            throw fail("\"SystemLanguage\" is missing");
        }
        auto name = entry.find("NameLanguage");
        // The display name is optional: when it is absent or not a string, the default of
        // LanguageData stays and nothing is thrown.
        if (name != entry.end() && name->is_string()) language.NameLanguage = name->get<std::string>();
        data.LanguageDatas.push_back(std::move(language));
    }
    return data;
}

}  // namespace nk
