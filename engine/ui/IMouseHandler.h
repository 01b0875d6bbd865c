#pragma once

namespace nk {

// Presses on world objects (colliders) as such, whether or not UI lies over them: the front-most
// world object under the press gets OnMouseDown, then OnMouseDrag while held, OnMouseUp on the
// release (anywhere) and OnMouseUpAsButton when the release is over it again. Handlers check
// "is the pointer over UI" themselves when UI should win.
class IMouseHandler {
public:
    virtual ~IMouseHandler() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
};

}  // namespace nk
