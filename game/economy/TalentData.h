#pragma once
#include <string>

#include "game/economy/TypeTalent.h"

namespace nk {

// One talent of the talent table.
struct TalentData {
    int NumberTalent = 0;
    int PreviousNumberTalent = -1;  // -1: none; otherwise a talent of the same night
    nk::TypeTalent TypeTalent = nk::TypeTalent::None;
    float Value = 0;
    int PriceRubies = 0;
    std::string IconTalent;
    std::string SpriteRibbon;
    bool IsRewardAds = false;

    // The type's name and the value, for logs.
    std::string Description() const;
};

}  // namespace nk
