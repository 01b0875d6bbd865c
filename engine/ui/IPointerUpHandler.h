#pragma once

namespace nk {

struct PointerEventData;

// Implemented by a component that wants to know when the press that began on it ends (anywhere). Events go to the hit object or
// its nearest ancestor with a handler.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace nk
