#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/DisplayBossData.h"

namespace nk {

// The editor-set art of every boss type.
class DisplayBossesData {
public:
    static constexpr const char* AssetPath = "data/DisplayBossesData.json";

    std::vector<DisplayBossData> Bosses;

    // The first entry of that type, else the first entry; throws when the list is empty.
    const DisplayBossData& GetDisplayData(TypeBoss type) const;

    static std::shared_ptr<DisplayBossesData> Load(const std::string& assetPath = AssetPath);
    static std::shared_ptr<DisplayBossesData> FromJson(const std::string& text, const std::string& source);
};

}  // namespace nk
