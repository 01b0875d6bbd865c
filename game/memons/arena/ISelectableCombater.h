#pragma once

namespace nk {

// What put a combatant into an arena area (a memon card, a totem or area drag element); it takes
// the combatant back when the area gives it up. Implemented by components only, so an area can
// hold it through a Ref.
class ISelectableCombater {
public:
    virtual ~ISelectableCombater() = default;
    virtual void BringBack() = 0;
};

}  // namespace nk
