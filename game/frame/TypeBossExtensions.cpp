/*
 * Supplies a fixed list of boss types, built on the first call and returned by reference
 * afterwards.
 */
#include "game/frame/TypeBossExtensions.h"

namespace nk {

const std::vector<TypeBoss>& TypeBossExtensions::GetBossTypes() {
    static const std::vector<TypeBoss> types{TypeBoss::Noki, TypeBoss::Mara,    TypeBoss::Mason,
                                             TypeBoss::Ven,  TypeBoss::Freddie, TypeBoss::DorisKersh};
    return types;
}

}  // namespace nk
