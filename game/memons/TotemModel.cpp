/*
 * Applies totem effects to combatant records and holds the float-to-int arithmetic they share.
 * Each Activate checks its own flag on the record, so repeated calls do not stack an effect. The
 * results pass through TruncMultiply and TruncToInt, which keep them within the int range.
 */
#include "game/memons/TotemModel.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace nk {

int TruncToInt(float value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // 2^31 as a float; every float below it converts exactly after truncation.
    constexpr float limit = 2147483648.0f;
    if (value >= limit) return std::numeric_limits<int>::max();
    // Strictly less, because -2^31 is itself a valid int; the upper test includes its limit
    // because 2^31 is not.
    if (value < -limit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int TruncMultiply(float factor, int value) {
    // The product is rounded to a float before truncation: 1.15f x 100 is just under 115 but
    // rounds to 115.0, so the result is 115, not 114.
    const float product = factor * static_cast<float>(value);
    return TruncToInt(product);
}

namespace {
// The shown percentage of a x1.15 effect: (1.15 - 1) x 100 is 14.999998 in single precision.
int PercentOf(float multiply) {
    const float percent = (multiply - 1.0f) * 100.0f;
    // Truncation takes 14.999998 down to 14, and the added one gives the 15 that is shown.
    return TruncToInt(percent) + 1;
}
}  // namespace

void DefenseTotemModel::Activate(CombaterInAreaData& record) const {
    // A record without LifeCombat leaves before its flag is set, so it does not count as
    // activated.
    if (record.DefenseActivatedTotem || !record.LifeCombat) return;
    record.LifeCombat->SetDefense(TruncMultiply(_multiplyValue, record.LifeCombat->Defense));
    record.DefenseActivatedTotem = true;
}

TranslateObjectData DefenseTotemModel::GetTranslateData() const {
    return TranslateObjectData{207, 208, {PercentOf(_multiplyValue)}};
}

void DamageTotemModel::Activate(CombaterInAreaData& record) const {
    if (record.DamageActivatedTotem) return;
    record.Damage = TruncMultiply(_multiplyValue, record.Damage);
    record.DamageActivatedTotem = true;
}

TranslateObjectData DamageTotemModel::GetTranslateData() const {
    return TranslateObjectData{205, 206, {PercentOf(_multiplyValue)}};
}

int HealthTotemModel::RecoveryOf(int maxHp) const {
    // Small maximums heal nothing: 33 gives 0.99 and so 0, while 250 gives 7.5 and so 7.
    return TruncMultiply(static_cast<float>(_percentRecovery) / 100.0f, maxHp);
}

void HealthTotemModel::Activate(CombaterInAreaData& record) const {
    if (record.HealthActivatedTotem) return;
    // Set before the life check, so a killed record also uses up its one activation.
    record.HealthActivatedTotem = true;
    if (!record.LifeCombat || record.LifeCombat->IsKilled()) return;
    record.LifeCombat->IncHp(RecoveryOf(record.LifeCombat->MaxHp));
}

TranslateObjectData HealthTotemModel::GetTranslateData() const {
    return TranslateObjectData{203, 204, {_percentRecovery}};
}

std::unique_ptr<TotemModel> TotemFactory::CreateTotemByType(nk::TotemType totemType) const {
    switch (totemType) {
        case nk::TotemType::Defense:
            return std::make_unique<DefenseTotemModel>();
        case nk::TotemType::Damage:
            return std::make_unique<DamageTotemModel>();
        case nk::TotemType::Health:
            return std::make_unique<HealthTotemModel>();
    }
    // Reached only by a number cast to the enum that matches none of its values.
    throw std::out_of_range("totemType: " + std::to_string(static_cast<int>(totemType)) +
                            " is not a totem type");
}

}  // namespace nk
