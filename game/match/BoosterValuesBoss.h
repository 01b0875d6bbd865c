#pragma once

namespace nk {

// The boss's values that boosters and buildings adjust: skills, level boosters and the seal of
// darkness write them, the boss reads them on every hit it deals or takes.
class BoosterValuesBoss {
public:
    // Factor on the damage taken through Boss::TakeDamageIsPostKilled.
    float TakenDamageMultiply = 1;
    // Health floor: reaching it takes a life.
    int LowerThresholdHp = 1;
    // Chance (0 to 1) that a hit is critical.
    float ChanceCriticalDamage = 0;
    // Damage factor of a critical hit (instead of MultiplyDamage).
    float MultiplyCriticalDamage = 1;
    // Factor on the attack rate.
    float SpeedDamageMultiply = 1;
    // Factor on the maximum health.
    float MaxHpMultiply = 1;
    // Damage factor of a normal hit.
    float MultiplyDamage = 1;

    // One roll from the gameplay stream: the critical factor on a success, else MultiplyDamage.
    float GetDealingDamage(float defaultDamage) const;
    float GetTakenDamage(float damage) const { return TakenDamageMultiply * damage; }
    float GetSpeedDamage(float speed) const { return SpeedDamageMultiply * speed; }
    // int(MaxHpMultiply x defMaxHp), clamped to the int range (NaN reads 0).
    int GetMaxHp(float defMaxHp) const;
};

// float to int toward zero, saturating at the int range; NaN reads 0.
int SaturatingToInt(float value);

}  // namespace nk
