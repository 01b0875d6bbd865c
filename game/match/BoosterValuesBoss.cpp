/*
 * Applies the boss's factors to damage and health, and turns floats into ints without overflow.
 */
#include "game/match/BoosterValuesBoss.h"

#include <cmath>
#include <limits>

#include "game/frame/RandomExtensions.h"

namespace nk {

int SaturatingToInt(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exactly representable; every float below it truncates into range.
    constexpr float kLimit = 2147483648.0f;
    // Casting a float this large is undefined, so 3e9 gives 2147483647.
    if (value >= kLimit) return std::numeric_limits<int>::max();
    if (value <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float BoosterValuesBoss::GetDealingDamage(float defaultDamage) const {
    // The critical factor replaces the normal one: 3 and 2 give 3, not 6.
    const float factor = RandomExtensions::ChanceBool(ChanceCriticalDamage) ? MultiplyCriticalDamage : MultiplyDamage;
    return factor * defaultDamage;
}

int BoosterValuesBoss::GetMaxHp(float defMaxHp) const {
    return SaturatingToInt(MaxHpMultiply * defMaxHp);
}

}  // namespace nk
