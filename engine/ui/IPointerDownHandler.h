#pragma once

namespace nk {

struct PointerEventData;

// Implemented by a component that wants to know when a press begins on it. Events go to the hit object or
// its nearest ancestor with a handler.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace nk
