#pragma once

#include "engine/core/Event.h"

namespace nk {

// A combatant's defense and health. Copies take the four values only, never the listeners:
// a captured or simulated copy must not raise the arena's events.
class LifeCombat {
public:
    int Hp = 0;
    int Defense = 0;
    int MaxDefense = 0;
    int MaxHp = 0;

    Event<int> HpChanged;
    Event<int> DefenceChanged;
    Event<> Killed;

    LifeCombat() = default;
    LifeCombat(int hp, int defense) : Hp(hp), Defense(defense), MaxDefense(defense), MaxHp(hp) {}
    LifeCombat(const LifeCombat& other)
        : Hp(other.Hp), Defense(other.Defense), MaxDefense(other.MaxDefense), MaxHp(other.MaxHp) {}
    // Takes the values; this record keeps its own listeners.
    LifeCombat& operator=(const LifeCombat& other);

    bool IsKilled() const { return Hp == 0; }

    // Defense first, the rest to health; health never below 0. A negative amount does nothing.
    void ApplyDamage(int damage);
    void DecDefense(int value);
    void DecHp(int value);
    // Up to the maximum; no event when nothing changes.
    void IncHp(int value);
    // Sets defense and its maximum; no event when nothing changes.
    void SetDefense(int value);
    // The maxima stay.
    void SetValue(int hp, int defense);

    bool SameValues(const LifeCombat& other) const {
        return Hp == other.Hp && Defense == other.Defense && MaxDefense == other.MaxDefense &&
               MaxHp == other.MaxHp;
    }
};

}  // namespace nk
