#pragma once
#include <string>

#include "game/match/SurvivalistType.h"

namespace nk {

// The art of one survivalist type (resource names).
class DisplaySurvivalistData {
public:
    nk::SurvivalistType SurvivalistType = nk::SurvivalistType::None;
    std::string Object;
    std::string IconFace;
    std::string IconAll;
    std::string ImageOnBed;
    std::string DisplayAnimation;
    std::string DisplayAnimationUI;
};

}  // namespace nk
