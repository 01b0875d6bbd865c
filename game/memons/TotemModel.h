#pragma once
#include <memory>

#include "game/data/TranslateObjectData.h"
#include "game/memons/CombaterInAreaData.h"
#include "game/memons/TotemType.h"

namespace nk {

// A totem's effect on a neighbouring combatant. This is the record side, used by the bot team
// generator's simulation; each effect acts once per record (its flag on the record says so).
class TotemModel {
public:
    virtual ~TotemModel() = default;
    virtual nk::TotemType TotemType() const = 0;
    virtual void Activate(CombaterInAreaData& record) const = 0;
    virtual TranslateObjectData GetTranslateData() const = 0;
};

// Defense x1.15 (its maximum too).
class DefenseTotemModel final : public TotemModel {
public:
    nk::TotemType TotemType() const override { return nk::TotemType::Defense; }
    void Activate(CombaterInAreaData& record) const override;
    TranslateObjectData GetTranslateData() const override;

private:
    float _multiplyValue = 1.15f;
};

// Damage per shot x1.15.
class DamageTotemModel final : public TotemModel {
public:
    nk::TotemType TotemType() const override { return nk::TotemType::Damage; }
    void Activate(CombaterInAreaData& record) const override;
    TranslateObjectData GetTranslateData() const override;

private:
    float _multiplyValue = 1.15f;
};

// Heals 3 % of the maximum health; never a killed record, which stays dead.
class HealthTotemModel final : public TotemModel {
public:
    nk::TotemType TotemType() const override { return nk::TotemType::Health; }
    void Activate(CombaterInAreaData& record) const override;
    TranslateObjectData GetTranslateData() const override;
    // trunc(3 % of maxHp), in single precision.
    int RecoveryOf(int maxHp) const;

private:
    int _percentRecovery = 3;
};

class TotemFactory {
public:
    // Throws std::out_of_range naming "totemType" for a value that is not a totem type.
    std::unique_ptr<TotemModel> CreateTotemByType(nk::TotemType totemType) const;
};

// Arena maths: a float times an integer in single precision, truncated toward zero, saturated to
// the int range (NaN gives 0).
int TruncMultiply(float factor, int value);
int TruncToInt(float value);

}  // namespace nk
