#pragma once
#include <string>
#include <vector>

#include "game/data/LanguageData.h"

namespace nk {

// The languages of the game, in the order the language chooser lists them.
class TranslateServiceData {
public:
    static constexpr const char* AssetPath = "data/TranslateServiceData.json";

    std::vector<LanguageData> LanguageDatas;

    // Reads the data asset and the text asset of every language it lists. Throws naming the
    // asset and the entry when an entry is malformed or its text asset is missing.
    static TranslateServiceData Load(const std::string& relativePath = AssetPath);
    // The same from the JSON text of the asset.
    static TranslateServiceData FromJson(const std::string& json, const std::string& assetName);
};

}  // namespace nk
