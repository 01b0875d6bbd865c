#pragma once
#include <memory>

#include "game/match/SurvivalistType.h"
#include "game/match/boosters/ISurvivalistBooster.h"

namespace nk {

// The boosters of every character type, one shared object per type for the whole run.
class IBoostersService {
public:
    virtual ~IBoostersService() = default;
    // The booster of the type; Draco's for a type without one (None).
    virtual std::shared_ptr<ISurvivalistBooster> GetSurvivalistBooster(SurvivalistType type) = 0;
};

}  // namespace nk
