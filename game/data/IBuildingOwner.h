#pragma once
#include <memory>

#include "game/data/TypeGameCoreCurrency.h"

namespace nk {

class ISurvivalistBooster;

// What building data reads of the survivalist it builds a level for: the survivalist
// character implements it.
class IBuildingOwner {
public:
    virtual ~IBuildingOwner() = default;
    // The player's own survivalist (talents apply only to it).
    virtual bool IsMine() const = 0;
    virtual std::shared_ptr<ISurvivalistBooster> GetCurrentBooster() const = 0;
    virtual float GetCoinsWithoutUntouchable(TypeGameCoreCurrency typeCurrency) const = 0;
};

}  // namespace nk
