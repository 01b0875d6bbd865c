#pragma once
#include "game/memons/TotemType.h"

namespace nk {

class CombaterInArea;

// The arena side of a totem standing in an area: it switches its effects on its neighbours.
// Made by the team's totem maker (the totems folder sets it when the scene is built).
class IAreaTotem {
public:
    virtual ~IAreaTotem() = default;
    virtual nk::TotemType TotemType() const = 0;
    // On: every neighbour that can take the effect takes it; off: each takes it back.
    virtual void ActivateAvailableAll(bool activate) = 0;
};

}  // namespace nk
