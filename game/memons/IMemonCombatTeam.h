#pragma once
#include <optional>

#include "game/memons/CombaterInAreaData.h"

namespace nk {

// One arena cell as the bot team generator reads it.
class ICombaterInArea {
public:
    virtual ~ICombaterInArea() = default;
    // A detached copy of what the cell holds; none for an empty cell.
    virtual std::optional<CombaterInAreaData> GetCombaterInAreaData() const = 0;
};

// One side of the arena as the bot team generator reads it.
class IMemonCombatTeam {
public:
    virtual ~IMemonCombatTeam() = default;
    // The cell at that address, or null when the side has none there.
    virtual const ICombaterInArea* GetCombaterByPlace(int row, int col) const = 0;
};

}  // namespace nk
