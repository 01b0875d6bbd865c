#pragma once
#include "engine/core/Math.h"
#include "game/economy/TalentData.h"

namespace nk {

// Where one talent sits in its night's tree.
struct ButtonTalentData {
    static constexpr float OffsetY = -200;
    static constexpr float Spacing = 300;

    int Priority = 0;  // 0 for a root, else the predecessor's + 1
    nk::TalentData TalentData;
    float DeltaX = 0;  // horizontal slot
    int NumberNight = 0;

    Vector2 AnchoredPosition() const {
        return {DeltaX * Spacing, OffsetY - static_cast<float>(Priority) * Spacing};
    }
};

}  // namespace nk
