/*
 * Supplies a fixed list of survivalist types as a function-local static, built on the first call,
 * so the returned reference stays valid between calls.
 */
#include "game/frame/TypeSurvivalistExtensions.h"

namespace nk {

const std::vector<SurvivalistType>& TypeSurvivalistExtensions::GetSurvivalistTypes() {
    static const std::vector<SurvivalistType> types{SurvivalistType::Draco,  SurvivalistType::Rennie,
                                                    SurvivalistType::Jay,    SurvivalistType::Muzzle,
                                                    SurvivalistType::Boogie, SurvivalistType::Penny};
    return types;
}

}  // namespace nk
