/*
 * Applies changes to a combatant's defense and health and raises the events that follow from them.
 * Damage and healing are worked out in 64 bits and clamped back to int, so extreme amounts cannot
 * wrap.
 */
#include "game/memons/LifeCombat.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace nk {
namespace {
int ClampToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

// Raises no event, so listeners of this record are not told of the new values.
LifeCombat& LifeCombat::operator=(const LifeCombat& other) {
    Hp = other.Hp;
    Defense = other.Defense;
    MaxDefense = other.MaxDefense;
    MaxHp = other.MaxHp;
    return *this;
}

void LifeCombat::ApplyDamage(int damage) {
    if (damage < 0) return;
    if (Defense <= 0)
        DecHp(damage);
    else
        DecDefense(damage);
}

void LifeCombat::DecDefense(int value) {
    // With Defense 30 and a value of 50 the overflow is 20: Defense drops to 0 and is announced,
    // then 20 come off Hp.
    const int64_t overflow = std::max<int64_t>(int64_t{value} - Defense, 0);
    Defense = ClampToInt(std::max<int64_t>(int64_t{Defense} - value, 0));
    DefenceChanged.Raise(Defense);
    if (overflow > 0) DecHp(ClampToInt(overflow));
}

void LifeCombat::DecHp(int value) {
    Hp = ClampToInt(std::max<int64_t>(int64_t{Hp} - value, 0));
    HpChanged.Raise(Hp);
    if (Hp == 0) Killed.Raise();
}

void LifeCombat::IncHp(int value) {
    const int next = ClampToInt(std::min<int64_t>(int64_t{Hp} + value, MaxHp));
    if (next == Hp) return;
    Hp = next;
    HpChanged.Raise(Hp);
}

void LifeCombat::SetDefense(int value) {
    if (value == Defense) return;
    Defense = MaxDefense = value;
    DefenceChanged.Raise(value);
}

// Raises both events even when the values stay the same, unlike SetDefense.
void LifeCombat::SetValue(int hp, int defense) {
    Hp = hp;
    HpChanged.Raise(hp);
    Defense = defense;
    DefenceChanged.Raise(defense);
}

}  // namespace nk
