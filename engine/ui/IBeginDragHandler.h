#pragma once

namespace nk {

struct PointerEventData;

// Implemented by a component that wants to know when a press on it moves past the drag threshold. Events go to the hit object or
// its nearest ancestor with a handler.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace nk
