#pragma once
#include <string>
#include <vector>

namespace nk {

// The country flag pictures under "FlagsIso/", named by two-letter code, plus "_unknown".
class FlagsIso {
public:
    static constexpr const char* FlagsIsoPath = "FlagsIso/";
    static constexpr const char* NameUnknownFlag = "_unknown";
    // Where the pictures live among the assets.
    static constexpr const char* ImagesFolder = "images/FlagsIso";

    // The sprite of the code's flag, or of the unknown flag when no picture has exactly that name.
    // The code is only compared with the pictures' names, never made into a path itself.
    static std::string GetFlagByIso(const std::string& iso);
    // Every flag name except the unknown one, read once.
    static const std::vector<std::string>& GetAllNameFlag();

private:
    static std::vector<std::string> ReadFlagNames();
};

}  // namespace nk
