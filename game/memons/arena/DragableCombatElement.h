#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/MemonData.h"
#include "game/memons/TotemType.h"
#include "game/memons/arena/ISelectableCombater.h"

namespace nk {

class CombaterInArea;

// A placer that puts a memon in (a memon card).
class IPlacesMemon {
public:
    virtual ~IPlacesMemon() = default;
    virtual const MemonData& PlacedMemon() const = 0;
};

// A placer that puts a totem in, charging the stock (a totem drag element).
class IPlacesTotem {
public:
    virtual ~IPlacesTotem() = default;
    virtual TotemType PlacedTotem() const = 0;
};

// Moves an area's combatant to another own area (swapping with what is there) or off the grid.
// Dropped through MoveTo; the UI element that follows the pointer is the scene's business.
class DragableFromAreaCombat final : public Component, public ISelectableCombater {
public:
    void Run(CombaterInArea& source);
    // Follows the pointer; on the release, drops over the areas under it.
    void Update() override;
    // The arena areas under a screen point, front-most first.
    static std::vector<CombaterInArea*> AreasUnder(Vector2 screenPoint);
    // Releases over these areas, in hit order (front-most first); none: off the grid.
    // True when an area took the combatant.
    bool Drop(const std::vector<CombaterInArea*>& hits);
    void BringBack() override;
    CombaterInArea* Source() const { return _combaterInArea.Get(); }

private:
    Ref<CombaterInArea> _combaterInArea;
    bool _armed = false;
};

}  // namespace nk
