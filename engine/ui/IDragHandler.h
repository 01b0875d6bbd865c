#pragma once

namespace nk {

struct PointerEventData;

// Implemented by a component that wants to know when the pointer moves while it is dragged. Events go to the hit object or
// its nearest ancestor with a handler.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace nk
