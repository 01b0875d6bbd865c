#pragma once
#include "game/match/TypeBoss.h"

namespace nk {

// The boss cards held for one boss type.
struct BossCardData {
    nk::TypeBoss TypeBoss = nk::TypeBoss::None;
    int CountCard = 0;

    BossCardData() = default;
    BossCardData(nk::TypeBoss typeBoss, int countCard) : TypeBoss(typeBoss), CountCard(countCard) {}
    bool operator==(const BossCardData&) const = default;
};

}  // namespace nk
