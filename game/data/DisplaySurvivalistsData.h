#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/DisplaySurvivalistData.h"

namespace nk {

// The editor-set art of every survivalist type.
class DisplaySurvivalistsData {
public:
    static constexpr const char* AssetPath = "data/DisplaySurvivalistsData.json";

    std::vector<DisplaySurvivalistData> Survivalists;

    // The first entry of that type, else the first entry; throws when the list is empty.
    const DisplaySurvivalistData& GetDisplayData(SurvivalistType type) const;

    static std::shared_ptr<DisplaySurvivalistsData> Load(const std::string& assetPath = AssetPath);
    // source names the text in error messages.
    static std::shared_ptr<DisplaySurvivalistsData> FromJson(const std::string& text,
                                                             const std::string& source);
};

}  // namespace nk
