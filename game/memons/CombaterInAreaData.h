#pragma once
#include <optional>

#include "game/data/MemonData.h"
#include "game/memons/LifeCombat.h"
#include "game/memons/TotemType.h"

namespace nk {

enum class TypeCombater { Simple = 0, Totem = 1 };

// What one arena cell holds, as exchanged between the arena and the bot team generator.
struct CombaterInAreaData {
    nk::TypeCombater TypeCombater = nk::TypeCombater::Simple;
    std::optional<nk::LifeCombat> LifeCombat;
    nk::TotemType TotemType = nk::TotemType::Defense;
    int Damage = 0;
    int NumberMemon = 0;
    int NumberTier = 1;
    bool MetaRandomizeMaybeTotem = false;
    bool HealthActivatedTotem = false;
    bool DefenseActivatedTotem = false;
    bool DamageActivatedTotem = false;

    // A detached copy: values only, no listeners; a record without a life gets a zero life.
    CombaterInAreaData Clone() const;
    // The memon this record stands for, with its current (not maximum) values and no Guid.
    MemonData ToMemonData() const;

    bool IsTotem() const { return TypeCombater == nk::TypeCombater::Totem; }
    // A memon with a life that is not spent.
    bool IsLiving() const {
        return TypeCombater == nk::TypeCombater::Simple && LifeCombat && !LifeCombat->IsKilled();
    }
    // Same values; listeners are not compared.
    bool SameValues(const CombaterInAreaData& other) const;
};

}  // namespace nk
