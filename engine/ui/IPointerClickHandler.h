#pragma once

namespace nk {

struct PointerEventData;

// Implemented by a component that wants to know when a press and release both land on it. Events go to the hit object or
// its nearest ancestor with a handler.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace nk
