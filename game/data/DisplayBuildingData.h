#pragma once
#include <string>

namespace nk {

// One level's art of a building kind: its model template and its icon (resource names).
class DisplayBuildingData {
public:
    virtual ~DisplayBuildingData() = default;
    int NumberLevel = 0;
    std::string Object;
    std::string Icon;
};

}  // namespace nk
