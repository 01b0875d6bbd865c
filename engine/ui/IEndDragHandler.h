#pragma once

namespace nk {

struct PointerEventData;

// Implemented by a component that wants to know when the drag of it ends (after any drop). Events go to the hit object or
// its nearest ancestor with a handler.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace nk
