/*
 * Copies, converts and compares arena cell records, with an absent life handled in each case:
 * Clone fills it in, ToMemonData reads it as zeros, and SameValues tells it apart from a zero
 * life.
 */
#include "game/memons/CombaterInAreaData.h"

namespace nk {

CombaterInAreaData CombaterInAreaData::Clone() const {
    CombaterInAreaData copy = *this;  // LifeCombat copies its values only
    if (!copy.LifeCombat) copy.LifeCombat.emplace();
    return copy;
}

MemonData CombaterInAreaData::ToMemonData() const {
    MemonData memon{MemonData::NoGuid{}};
    memon.Number = NumberMemon;
    memon.TimeCreated = 0;
    memon.NumberTier = NumberTier;
    memon.Defense = LifeCombat ? LifeCombat->Defense : 0;
    memon.Hp = LifeCombat ? LifeCombat->Hp : 0;
    memon.Dps = Damage;
    return memon;
}

bool CombaterInAreaData::SameValues(const CombaterInAreaData& other) const {
    // Presence is compared first, so the lives are dereferenced only when both exist. A record
    // without a life therefore differs from its own Clone, which has a zero life.
    const bool sameLife = LifeCombat.has_value() == other.LifeCombat.has_value() &&
                          (!LifeCombat || LifeCombat->SameValues(*other.LifeCombat));
    return sameLife && TypeCombater == other.TypeCombater && TotemType == other.TotemType &&
           Damage == other.Damage && NumberMemon == other.NumberMemon && NumberTier == other.NumberTier &&
           MetaRandomizeMaybeTotem == other.MetaRandomizeMaybeTotem &&
           HealthActivatedTotem == other.HealthActivatedTotem &&
           DefenseActivatedTotem == other.DefenseActivatedTotem &&
           DamageActivatedTotem == other.DamageActivatedTotem;
}

}  // namespace nk
