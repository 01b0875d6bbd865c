#pragma once

namespace nk {

struct PointerEventData;

// Implemented by a component that wants to know when a drag is released over it. Events go to the hit object or
// its nearest ancestor with a handler.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace nk
