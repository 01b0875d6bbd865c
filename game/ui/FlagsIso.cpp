/*
 * Maps country codes to flag sprite paths by checking them against the picture files in the assets
 * folder. Both public methods start from ReadFlagNames.
 */
#include "game/ui/FlagsIso.h"

#include <algorithm>

#include "engine/core/Resources.h"

namespace nk {
namespace {
constexpr const char* kPictureExtension = ".png";
}

std::vector<std::string> FlagsIso::ReadFlagNames() {
    std::vector<std::string> names;
    const std::string extension = kPictureExtension;
    for (const auto& file : Resources::ListAssets(ImagesFolder)) {
        // The size test keeps the subtraction from wrapping and drops a bare ".png". For "us.png"
        // the comparison starts at 2 and leaves "us".
        if (file.size() <= extension.size() ||
            file.compare(file.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        names.push_back(file.substr(0, file.size() - extension.size()));
    }
    return names;
}

std::string FlagsIso::GetFlagByIso(const std::string& iso) {
    auto names = ReadFlagNames();
    // The folder is listed again on each call, and the match is case-sensitive.
    bool found = iso != NameUnknownFlag && std::find(names.begin(), names.end(), iso) != names.end();
    return std::string(FlagsIsoPath) + (found ? iso : std::string(NameUnknownFlag));
}

const std::vector<std::string>& FlagsIso::GetAllNameFlag() {
    static const std::vector<std::string> names = [] {
        auto all = ReadFlagNames();
        std::erase(all, std::string(NameUnknownFlag));
        return all;
    }();
    return names;
}

}  // namespace nk
